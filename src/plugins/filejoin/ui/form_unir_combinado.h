#pragma once

#include "plugins/filejoin/ui/join_window.h"

namespace filejoin {

// "Unir Arquivos de Jogos Combinados em TXT": every combination of one line
// from each of two to seven files, streamed to the output file.
class Tform_unir_combinado : public JoinWindow {
    Q_OBJECT

public:
    explicit Tform_unir_combinado(QWidget* parent = nullptr);

    QLabel* lblTotal;

protected slots:
    void bt_addClick() override;
    void bt_removeClick() override;
    void bt_gerarClick() override;

private:
    // Reads every listed file again and shows how many lines the join gives.
    void refreshTotal();
    void enableAddWhileRoomLeft();
};

// "Total de Jogos: %d jogos" for a count, or for one beyond 64 bits.
QString totalText(std::optional<std::uint64_t> combinations);

}  // namespace filejoin
