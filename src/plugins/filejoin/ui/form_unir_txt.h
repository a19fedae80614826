#pragma once

#include "plugins/filejoin/ui/join_window.h"

namespace filejoin {

// "Unir Arquivos de Jogos TXT": the lines of the listed files one after the
// other into the output file.
class Tform_unir_txt : public JoinWindow {
    Q_OBJECT

public:
    explicit Tform_unir_txt(QWidget* parent = nullptr);

    QCheckBox* chk_repetir_jogos;

protected slots:
    void bt_addClick() override;
    void bt_removeClick() override;
    void bt_gerarClick() override;
};

}  // namespace filejoin
