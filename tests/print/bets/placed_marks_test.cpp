/*
 * Checks that CarregarParametros turns each parameter row of a TemplateModel into a TParametroItem
 * and joins it to the catalogue component that has the row's id. Decimals written with a comma are
 * read as numbers, an id with no component leaves the catalogue fields empty, and an id that is
 * not a number becomes -1.
 */
#include "print/bets/placed_marks.h"

#include <gtest/gtest.h>

#include "small_catalogue.h"

namespace print {
namespace {

TEST(CarregarParametros, RowsBecomeMarksWithTheirCatalogueComponent) {
    const print_test::TemporaryFolder folder;
    auto catalogue = print_test::openSmallCatalogue(folder.path());
    ASSERT_NE(catalogue, nullptr);

    TemplateModel modelo(std::move(catalogue), ",");
    modelo.LoteriaID = 1;
    // Loads the components of lottery 1, which the rows below are matched against by id.
    modelo.ListarComponentes();
    modelo.Parametros() = {
        {"11", "02 - [Grupo Dezenas A]", 3, "10,5", "2", "2,5", "4,5"},
        {"99", "Componente não encontrado", 1, "1", "1", "x", "1"},
        {"doze", "?", 0, "1", "1", "1", "1"},
    };

    const std::vector<TParametroItem> marks = CarregarParametros(modelo);
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[0].Id, 11);
    EXPECT_EQ(marks[0].Tag, "dz_gra_02");
    EXPECT_EQ(marks[0].Grupo, "Grupo Dezenas A");
    EXPECT_EQ(marks[0].Componente, "02");
    EXPECT_EQ(marks[0].IdBloco, 1);
    EXPECT_EQ(marks[0].ImagemIndex, 3);
    EXPECT_EQ(marks[0].Topo, 10.5L);
    EXPECT_EQ(marks[0].Largura, 4.5L);

    EXPECT_EQ(marks[1].Id, 99);
    // Id 99 matches no component of lottery 1, so the block stays 0 and the tag stays empty.
    EXPECT_EQ(marks[1].IdBloco, 0);
    EXPECT_TRUE(marks[1].Tag.empty());
    EXPECT_EQ(marks[1].Altura, 0.0L);

    // "doze" is not a number, so the id falls back to -1.
    EXPECT_EQ(marks[2].Id, -1);
}

}  // namespace
}  // namespace print
