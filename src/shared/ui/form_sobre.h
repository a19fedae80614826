#pragma once

#include <QDialog>
#include <QLabel>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QUrl>
#include <functional>

namespace shared {

// What one program shows in its about box.
struct AboutContents {
    QString title;
    QString description;
    bool descriptionSizedToText = false;
    QString versionLine;  // "Versão: 1.0.0.0"
    QString dateLine;     // "Data: 13/09/2024"
    QSize clientSize;
    const char* pictureName = "ImgIcone";
    QPixmap picture;
    // The generator closes with a "Fechar" button, the print manager with
    // a button bar showing only its OK button.
    bool closeWithButtonBar = false;
};

// The two web addresses the box links to.
struct AboutLinks {
    QUrl maker;   // the maker's web page
    QUrl family;  // the product family's web page
};

// Opens an address in the user's browser; false when nothing could.
using LinkOpener = std::function<bool(const QUrl&)>;
bool openInBrowser(const QUrl& address);

// A label that reports a click, for the two links.
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// The about box of a desktop program: its name, description, version and
// release date, a notice, and links to the maker's and the product family's
// web pages.
class TFormSobre : public QDialog {
    Q_OBJECT
public:
    TFormSobre(const AboutContents& contents, AboutLinks links, LinkOpener opener = openInBrowser,
               QWidget* parent = nullptr);

    void LblKVClick();
    void LblSiteVRMClick();

private:
    AboutLinks links_;
    LinkOpener opener_;
};

}  // namespace shared
