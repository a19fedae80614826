#pragma once

#include <QDialog>
#include <QString>

#include "platform/result.h"
#include "shared/ui/message_presenter.h"

class QLabel;
class QScrollArea;

namespace print {

// The whole of a UTF-8 text file, bytes that are not UTF-8 shown as U+FFFD.
platform::Result<QString> LerTextoUTF8(const QString& caminho);

// "historia.txt" in the program's folder.
platform::Result<QString> caminhoHistoria();

// The change history: the text of "historia.txt", word-wrapped in a
// fixed-pitch font and scrolled vertically. When the file cannot be read
// the user is told why and the window opens empty.
class TFormHistoria : public QDialog {
    Q_OBJECT
public:
    explicit TFormHistoria(const platform::Result<QString>& caminho,
                           shared::MessagePresenter& presenter = shared::installedPresenter(),
                           QWidget* parent = nullptr);

    // Fits the label and the scroll range to the scroll box.
    void AjustarRolagem();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void rolar(int delta);

    QScrollArea* ScrBoxHistoria = nullptr;
    QWidget* conteudo_ = nullptr;
    QLabel* LblHistoria = nullptr;
};

}  // namespace print
