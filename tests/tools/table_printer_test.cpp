/*
 * Checks TTablePrinter's text layout: each column padded to its widest cell, a border above and
 * below the header and one after the rows, and each line ending in "| " and a newline. printed
 * calls PrintTable and returns everything written to the stream so far. The tests also show that
 * rows must match the header's length.
 */
#include "tools/core/table_printer.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

std::string printed(const tools::TTablePrinter& table, const std::ostringstream& out) {
    table.PrintTable();
    return out.str();
}

TEST(TablePrinter, AccentedCellsWidenTheirColumnByCodeUnits) {
    std::ostringstream out;
    // The second column is widened by the accented row cell, not by its header, and the empty cell
    // is padded with spaces.
    tools::TTablePrinter table(out, {"Arquivo", "Versão"});
    table.AddRow({"libkv_dlg.so", "Não Encontrado"});
    table.AddRow({"x", ""});
    EXPECT_EQ(printed(table, out),
              "+--------------+----------------+\n"
              "| Arquivo      | Versão         | \n"
              "+--------------+----------------+\n"
              "| libkv_dlg.so | Não Encontrado | \n"
              "| x            |                | \n"
              "+--------------+----------------+\n");
}

TEST(TablePrinter, HeaderWithoutRowsAndWithoutHeader) {
    std::ostringstream out;
    tools::TTablePrinter titles(out, {"Versão"});
    // A header with no rows still prints the closing border directly below the header border.
    EXPECT_EQ(printed(titles, out), "+--------+\n| Versão | \n+--------+\n+--------+\n");

    std::ostringstream empty;
    tools::TTablePrinter none(empty);
    // Without a header only an empty row fits; a headerless table prints nothing.
    none.AddRow({});
    EXPECT_THROW(none.AddRow({"a"}), std::runtime_error);
    EXPECT_EQ(printed(none, empty), "");
}

TEST(TablePrinter, WrongRowLengthIsRefusedAndLeavesTheTable) {
    std::ostringstream out;
    tools::TTablePrinter table(out, {"A", "B"});
    table.AddRow({"1", "2"});
    // Both a short and a long row throw the same runtime_error; the final print shows that neither
    // rejected row was kept.
    for (const std::vector<std::string>& wrong :
         {std::vector<std::string>{"only"}, std::vector<std::string>{"1", "2", "3"}}) {
        try {
            table.AddRow(wrong);
            ADD_FAILURE() << "row of " << wrong.size() << " accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "Row length must match header length");
        }
    }
    EXPECT_EQ(printed(table, out), "+---+---+\n| A | B | \n+---+---+\n| 1 | 2 | \n+---+---+\n");
}

}  // namespace
