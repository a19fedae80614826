/*
 * Turns the JSON source into a catalogue in memory, then into a SQLite file and sample template
 * files. expandSource parses the text and reads the shared layout and the blocks. It then expands
 * each lottery in turn: its rules, its slip size and its sections go through a SlipBuilder that
 * places every mark, then the sync marks, the control marks and the footer. Item ids come from one
 * counter shared by all lotteries. writeDatabase and writeSampleTemplates only read the finished
 * Catalogue, so expandSource must succeed first; a SourceError thrown inside comes out of the
 * public functions as a platform::Error.
 */
#include "catalogue_build.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/atomic_file.h"
#include "platform/sqlite_database.h"
#include "shared/core/lotteries.h"

namespace catalogue_build {
namespace {

using nlohmann::json;

// Sources are checked while they are expanded; a fault ends the build.
struct SourceError {
    std::string message;
};

// The value of a database call; its failure ends the build.
template <typename T>
T valueOf(platform::Result<T> result) {
    // Turns a failed Result into a thrown SourceError, so a database step can be written as one
    // expression; on success the value is moved out.
    if (!result) throw SourceError{result.error().message};
    return std::move(result).value();
}

// The same for calls that answer only a Status.
void valueOf(const platform::Status& status) {
    if (!status) throw SourceError{status.error().message};
}

// Figures from the source's "layout" object, in the same unit as the slip's height and width; one
// Layout serves every lottery.
struct Layout {
    long double marginLeft, marginRight, marginTop, rowPitch, maxColumnPitch, sectionGap;
    long double markHeight, markWidth, syncLeft, syncWidth, footerHeight, controlMarginBottom;
};

// Fills a pattern that takes a %s and then an integer. Callers without a text pass an empty one,
// so the %s vanishes: "ctrl_%s%d" with 2 gives "ctrl_2". snprintf cuts any output longer than 127
// characters.
std::string format(const char* pattern, const std::string& text, int number) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, pattern, text.c_str(), number);
    return buffer;
}

std::string format(const char* pattern, int number) {
    return format(pattern, "", number);
}

// 7 gives "07", and 42 gives "42".
std::string twoDigits(int number) {
    return format("%s%02d", number);
}

// Positions are kept to a hundredth of a millimetre.
long double hundredths(long double value) {
    // 12.3456 becomes 1234.56, rounds to 1235, and comes back as 12.35.
    return std::round(value * 100) / 100;
}

// Throws a SourceError naming the key when object is not a JSON object or lacks the key, so a
// missing key gives a readable message.
const json& member(const json& object, const char* key) {
    if (!object.is_object() || !object.contains(key))
        throw SourceError{std::string("chave ausente na fonte: ") + key};
    return object.at(key);
}

// The value is read as a double; a value that is not a number throws a json exception, which
// expandSource also turns into an error result.
long double measure(const json& object, const char* key) {
    return static_cast<long double>(member(object, key).get<double>());
}

// All twelve keys are required; the first one missing ends the build.
Layout readLayout(const json& source) {
    const json& l = member(source, "layout");
    return {measure(l, "margem_esquerda"),
            measure(l, "margem_direita"),
            measure(l, "margem_topo"),
            measure(l, "passo_vertical"),
            measure(l, "passo_horizontal_maximo"),
            measure(l, "espaco_entre_secoes"),
            measure(l, "marca_altura"),
            measure(l, "marca_largura"),
            measure(l, "sincronismo_esquerda"),
            measure(l, "sincronismo_largura"),
            measure(l, "rodape_altura"),
            measure(l, "controle_margem_inferior")};
}

// A mark to lay out: its tag and display name.
struct Mark {
    std::string tag;
    std::string description;
};

// Lays one lottery's sections out on its slip, top to bottom.
class SlipBuilder {
public:
    // Keeps references, so lottery, layout and nextItemId must outlive the builder; placing starts
    // at the layout's top margin.
    SlipBuilder(Lottery& lottery, const Layout& layout, long double slipHeight,
                long double slipWidth, int& nextItemId)
        : lottery_(lottery),
          layout_(layout),
          height_(slipHeight),
          width_(slipWidth),
          nextItemId_(nextItemId),
          top_(layout.marginTop) {}

    // Marks in rows of `columns`, left to right.
    void grid(int block, const std::vector<Mark>& marks, int columns, bool gapAfter = true) {
        // The usable width is shared out over the columns and capped at the layout's maximum. A
        // usable width of 72 over 10 columns gives 7.2, which is cut to 6 if the maximum is 6.
        const long double pitch = std::min(layout_.maxColumnPitch, usableWidth() / columns);
        // Rounded up: 60 marks in 10 columns fill 6 rows, and 61 marks need 7.
        const int rows = (static_cast<int>(marks.size()) + columns - 1) / columns;
        for (std::size_t i = 0; i < marks.size(); ++i) {
            const int row = static_cast<int>(i) / columns;
            const int column = static_cast<int>(i) % columns;
            add(block, marks[i], top_ + row * layout_.rowPitch, layout_.marginLeft + column * pitch,
                layout_.markWidth);
        }
        advance(rows, gapAfter);
    }

    // Columns side by side, one block each, marks top to bottom.
    void columns(const std::vector<int>& blocks, const std::vector<std::vector<Mark>>& marks) {
        // The whole usable width is split evenly between the blocks, with no maximum-pitch cap;
        // marks needs an entry for every block.
        const long double pitch = usableWidth() / static_cast<long double>(blocks.size());
        std::size_t rows = 0;
        for (std::size_t column = 0; column < blocks.size(); ++column) {
            for (std::size_t row = 0; row < marks[column].size(); ++row)
                add(blocks[column], marks[column][row],
                    top_ + static_cast<long double>(row) * layout_.rowPitch,
                    layout_.marginLeft + static_cast<long double>(column) * pitch,
                    layout_.markWidth);
            // The tallest column decides how far the slip moves down.
            rows = std::max(rows, marks[column].size());
        }
        advance(static_cast<int>(rows), true);
    }

    // The fixed marks and the footer box; checks that everything fits.
    void finish() {
        // Puts one sync mark in block 4 beside every row placed so far, tagged sinc_01, sinc_02
        // and so on in row order, so finish must run after all sections.
        for (std::size_t i = 0; i < rowTops_.size(); ++i)
            add(4,
                {format("sinc_%s%02d", static_cast<int>(i + 1)),
                 format("Sincronismo %s%02d", static_cast<int>(i + 1))},
                rowTops_[i], layout_.syncLeft, layout_.syncWidth);
        // The three control marks share one row near the bottom edge: at the left margin, centred,
        // and at the right margin. A height of 180, a bottom margin of 3 and a mark height of 2
        // put that row at 175.
        const long double controlTop = height_ - layout_.controlMarginBottom - layout_.markHeight;
        const long double controlLefts[] = {layout_.marginLeft, (width_ - layout_.markWidth) / 2,
                                            width_ - layout_.marginRight - layout_.markWidth};
        for (int i = 0; i < 3; ++i)
            add(5, {format("ctrl_%s%d", i + 1), format("Controle %s%d", i + 1)}, controlTop,
                controlLefts[i], layout_.markWidth);
        // The footer starts where the next section would have started and spans the usable width.
        // Its bottom must not pass the top of the control row, or the build fails.
        print::TRodapeJogo footer;
        footer.Topo = hundredths(top_);
        footer.Esquerda = layout_.marginLeft;
        footer.Largura = hundredths(usableWidth());
        footer.Altura = layout_.footerHeight;
        if (footer.Topo + footer.Altura > controlTop)
            throw SourceError{"as marcas de " + lottery_.description + " não cabem no volante"};
        lottery_.sample.Rodape = footer;
    }

private:
    long double usableWidth() const { return width_ - layout_.marginLeft - layout_.marginRight; }

    // Records each row's top for the sync marks, then moves top_ below the rows, adding the
    // section gap unless gapAfter is false. Three rows at pitch 4 with a gap of 2 move it down by
    // 14.
    void advance(int rows, bool gapAfter) {
        for (int row = 0; row < rows; ++row) rowTops_.push_back(top_ + row * layout_.rowPitch);
        top_ += rows * layout_.rowPitch + (gapAfter ? layout_.sectionGap : 0);
    }

    // Each mark takes the next catalogue-wide item id and the layout's mark height, and its
    // position is rounded to hundredths; the lottery's items stay in placement order.
    void add(int block, const Mark& mark, long double top, long double left, long double width) {
        Item item;
        item.id = nextItemId_++;
        item.tag = mark.tag;
        item.description = mark.description;
        item.height = layout_.markHeight;
        item.width = width;
        item.block = block;
        item.top = hundredths(top);
        item.left = hundredths(left);
        lottery_.items.push_back(item);
    }

    Lottery& lottery_;
    const Layout& layout_;
    long double height_;
    long double width_;
    // Shared with expandSource, so ids keep counting across lotteries.
    int& nextItemId_;
    // Top of the next row to place.
    long double top_;
    // Top of every row placed, in order; finish turns these into the sync marks.
    std::vector<long double> rowTops_;
};

// Tags are like "dz_grA_05" for letter A and number 5; the description is the two-digit number.
std::vector<Mark> numberMarks(const std::string& letter, int first, int last) {
    std::vector<Mark> marks;
    for (int v = first; v <= last; ++v)
        marks.push_back({format("dz_gr%s_%02d", letter, v), twoDigits(v)});
    return marks;
}

// One mark per element of the JSON array, in array order; each element must be an integer.
std::vector<Mark> valueMarks(const json& values, const char* tagPattern,
                             const char* descriptionPattern) {
    std::vector<Mark> marks;
    for (const json& value : values) {
        const int v = value.get<int>();
        marks.push_back({format(tagPattern, v), format(descriptionPattern, v)});
    }
    return marks;
}

// The range is inclusive, and it gives no marks when first is greater than last.
std::vector<Mark> rangeMarks(int first, int last, const char* tagPattern,
                             const char* descriptionPattern) {
    std::vector<Mark> marks;
    for (int v = first; v <= last; ++v)
        marks.push_back({format(tagPattern, v), format(descriptionPattern, v)});
    return marks;
}

// The bet rules with the named lists ("times", "meses") filled in.
json rulesOf(const json& source, const json& lottery) {
    // Copies the lottery's "info" object. A string "data_item" is taken as the name of a top-level
    // source key and replaced by that key's value, so "times" becomes the list of clubs.
    json rules = member(lottery, "info");
    if (rules.contains("data_item") && rules["data_item"].is_string())
        rules["data_item"] = member(source, rules["data_item"].get<std::string>().c_str());
    return rules;
}

void addSection(SlipBuilder& slip, const json& section, const json& source, const json& rules,
                int cloverGroups) {
    // The section's "tipo" picks its layout, and an unknown kind ends the build. The fixed kinds
    // use block ids written here (6 to 11), so the source's blocos must define them.
    const std::string kind = member(section, "tipo").get<std::string>();
    // Read only by the kinds that use them, so other sections need no "letra" or "colunas" key.
    const auto letter = [&] { return member(section, "letra").get<std::string>(); };
    const auto columns = [&] { return member(section, "colunas").get<int>(); };
    if (kind == "dezenas") {
        slip.grid(member(section, "bloco").get<int>(),
                  numberMarks(letter(), rules.at("inicio").get<int>(), rules.at("fim").get<int>()),
                  columns());
    } else if (kind == "colunas") {
        // columns() indexes the letters' columns by block position, so letras needs at least as
        // many entries as blocos.
        const std::vector<int> blocks = member(section, "blocos").get<std::vector<int>>();
        std::vector<std::vector<Mark>> marks;
        for (const json& l : member(section, "letras")) {
            std::vector<Mark> column;
            // Each column holds every number from inicio to fim, tagged like "cdA_3" for letter A
            // and number 3.
            for (int v = rules.at("inicio").get<int>(); v <= rules.at("fim").get<int>(); ++v)
                column.push_back({format("cd%s_%d", l.get<std::string>(), v), std::to_string(v)});
            marks.push_back(column);
        }
        slip.columns(blocks, marks);
    } else if (kind == "meses") {
        std::vector<Mark> marks;
        int number = 1;
        // Month marks are numbered from 1, in the source's order.
        for (const json& month : member(source, "meses"))
            marks.push_back({format("mes_gr%s_%d", letter(), number++), month.get<std::string>()});
        slip.grid(member(section, "bloco").get<int>(), marks, columns());
    } else if (kind == "trevos") {
        std::vector<Mark> marks;
        // There are always six clover marks, "Trevo 1" to "Trevo 6".
        for (int v = 1; v <= 6; ++v)
            marks.push_back({format("ntrv%s_%d", letter(), v), format("Trevo %s%d", v)});
        slip.grid(member(section, "bloco").get<int>(), marks, columns());
    } else if (kind == "times") {
        std::vector<Mark> marks;
        int number = 1;
        // Club marks always go to block 11, tagged time_01, time_02 and so on.
        for (const json& club : member(source, "times"))
            marks.push_back({format("time_%s%02d", number++), club.get<std::string>()});
        slip.grid(11, marks, columns());
    } else if (kind == "quantidade") {
        // One mark for each bet size from the rules' "dezena" to "max": 6 and 15 give jg_6 to
        // jg_15, described "6 dezenas" to "15 dezenas".
        slip.grid(6,
                  rangeMarks(rules.at("dezena").get<int>(), rules.at("max").get<int>(), "jg_%s%d",
                             "%s%d dezenas"),
                  columns());
    } else if (kind == "quantidade_trevos") {
        // One mark per clover section of the lottery, all on one row.
        slip.grid(10, rangeMarks(1, cloverGroups, "ntrv_%s%d", "Trevos em %s%d jogo(s)"),
                  cloverGroups);
    } else if (kind == "surpresinha") {
        const json& values = member(section, "valores");
        // All the values sit on one row.
        slip.grid(7, valueMarks(values, "sup_%s%d", "Surpresinha %s%d"),
                  static_cast<int>(values.size()));
    } else if (kind == "teimosinha") {
        const json& values = member(section, "valores");
        slip.grid(8, valueMarks(values, "tm_%s%d", "%s%d concursos"),
                  static_cast<int>(values.size()));
    } else if (kind == "cota") {
        // Three rows in block 9: tens 1 to 9, units 0 to 9, then the single "Cota 100" mark. Only
        // the last row adds the section gap, so the three sit together.
        slip.grid(9, rangeMarks(1, 9, "bd_%s%d", "Cota dezena %s%d"), 10, false);
        slip.grid(9, rangeMarks(0, 9, "bu_%s%d", "Cota unidade %s%d"), 10, false);
        slip.grid(9, {{"dz_100", "Cota 100"}}, 10);
    } else {
        throw SourceError{"tipo de seção desconhecido: " + kind};
    }
}

Lottery expandLottery(const json& source, const json& entry, const Layout& layout,
                      const std::map<int, Block>& blocks, int& nextItemId) {
    Lottery lottery;
    lottery.id = member(entry, "id").get<int>();
    lottery.description = member(entry, "descricao").get<std::string>();
    lottery.fileName = member(entry, "arquivo").get<std::string>();
    // Every program of the suite names the lotteries from one table; the
    // catalogue must agree with it.
    const shared::Lottery* known = shared::lotteryByCatalogueId(lottery.id);
    // The id must exist in the table, and both its key and its display name must equal the
    // source's "arquivo" and "descricao".
    if (known == nullptr || known->key != lottery.fileName ||
        known->displayName != lottery.description)
        throw SourceError{"a loteria " + std::to_string(lottery.id) + " (" + lottery.description +
                          ") não confere com a tabela das loterias"};
    const json rules = rulesOf(source, entry);
    // The rules and the initial groups are kept as compact JSON text for the database.
    lottery.info = rules.dump();
    lottery.initialGroups = member(entry, "parametros_iniciais").dump();

    const json& slip = member(entry, "volante");
    print::TTemplateArquivo& sample = lottery.sample;
    sample.Nome = lottery.description + " - Exemplo";
    sample.Versao = "1.0";
    sample.LoteriaId = lottery.id;
    sample.LoteriaDescricao = lottery.description;
    // The builder below reads the height and width back from sample.Volante.
    sample.Volante = print::TVolanteArquivo{measure(slip, "altura"), measure(slip, "largura"),
                                          member(slip, "cota_inicial").get<int>(),
                                          member(slip, "cota_fim").get<int>()};

    const json& sections = member(entry, "secoes");
    // Counted before any section is laid out, because the quantidade_trevos section needs the
    // total wherever it stands.
    const int cloverGroups = static_cast<int>(std::count_if(
        sections.begin(), sections.end(), [](const json& s) { return s.at("tipo") == "trevos"; }));
    SlipBuilder builder(lottery, layout, sample.Volante->Altura, sample.Volante->Largura,
                        nextItemId);
    for (const json& section : sections) addSection(builder, section, source, rules, cloverGroups);
    // Must follow every section: it places the sync marks for the rows recorded and checks that
    // the slip fits.
    builder.finish();

    // Parametros is set even when the lottery has no items.
    sample.Parametros.emplace();
    for (const Item& item : lottery.items) {
        const auto block = blocks.find(item.block);
        // Every block an item uses, including 4 and 5 for the sync and control marks, must be in
        // the source's blocos.
        if (block == blocks.end())
            throw SourceError{"bloco desconhecido: " + std::to_string(item.block)};
        sample.Parametros->push_back({item.id, item.description, item.tag,
                                      block->second.description, block->second.imageIndex, item.top,
                                      item.left, item.height, item.width});
    }
    return lottery;
}

// Runs one prepared insert with the given values (ints, doubles or texts).
class Inserter {
public:
    // The statement is prepared once, and a failed prepare throws a SourceError.
    Inserter(platform::SqliteDatabase& database, const char* sql)
        : statement_(valueOf(database.prepare(sql))) {}
    template <typename... Values>
    void run(const Values&... values) {
        // The fold binds the values to parameters 1, 2, 3 and so on in argument order, matching
        // SQLite's 1-based numbering. Only int, long double and std::string have a bind overload.
        int index = 0;
        (bind(++index, values), ...);
        valueOf(statement_.step());
        // Reset lets the same prepared statement run for the next row.
        statement_.reset();
    }

private:
    void bind(int index, int value) { statement_.bindInteger(index, value); }
    void bind(int index, long double value) {
        // The long double is narrowed to double for SQLite.
        statement_.bindReal(index, static_cast<double>(value));
    }
    void bind(int index, const std::string& value) { statement_.bindText(index, value); }

    platform::SqliteStatement statement_;
};

constexpr const char* kSchema = R"sql(
CREATE TABLE loterias (id INTEGER PRIMARY KEY, descricao TEXT NOT NULL, info TEXT NOT NULL,
                       parametros_iniciais TEXT NOT NULL);
CREATE TABLE blocos (id INTEGER PRIMARY KEY, descricao TEXT NOT NULL, imagem_index INTEGER NOT NULL);
CREATE TABLE itens (id INTEGER PRIMARY KEY, tag TEXT NOT NULL, descricao TEXT NOT NULL,
                    altura_mm REAL NOT NULL, largura_mm REAL NOT NULL,
                    id_bloco INTEGER NOT NULL REFERENCES blocos (id));
CREATE TABLE parametros (id INTEGER PRIMARY KEY, id_bloco INTEGER NOT NULL REFERENCES blocos (id),
                         ordem INTEGER NOT NULL);
CREATE TABLE parametros_itens (id_parametro INTEGER NOT NULL REFERENCES parametros (id),
                               id_item INTEGER NOT NULL REFERENCES itens (id),
                               id_jogo INTEGER NOT NULL REFERENCES loterias (id));
CREATE INDEX parametros_itens_jogo ON parametros_itens (id_jogo);
)sql";

void fillDatabase(platform::SqliteDatabase& db, const Catalogue& catalogue) {
    // The schema runs before BEGIN; all rows go in between BEGIN and COMMIT, so they are written
    // in one transaction. Blocks come first, before the rows that refer to them.
    valueOf(db.execute(kSchema));
    valueOf(db.execute("BEGIN"));
    Inserter block(db, "INSERT INTO blocos VALUES (?, ?, ?)");
    for (const Block& b : catalogue.blocks) block.run(b.id, b.description, b.imageIndex);
    Inserter lottery(db, "INSERT INTO loterias VALUES (?, ?, ?, ?)");
    Inserter item(db, "INSERT INTO itens VALUES (?, ?, ?, ?, ?, ?)");
    Inserter slot(db, "INSERT INTO parametros VALUES (?, ?, ?)");
    Inserter link(db, "INSERT INTO parametros_itens VALUES (?, ?, ?)");
    for (const Lottery& l : catalogue.lotteries) {
        lottery.run(l.id, l.description, l.info, l.initialGroups);
        int order = 1;
        for (const Item& i : l.items) {
            item.run(i.id, i.tag, i.description, i.height, i.width, i.block);
            // Each item gets a parametros row with its own id, numbered from 1 in order within its
            // lottery, and a parametros_itens row tying that id to the item and its lottery.
            slot.run(i.id, i.block, order++);
            link.run(i.id, i.id, l.id);
        }
    }
    valueOf(db.execute("COMMIT"));
}

}  // namespace

platform::Result<Catalogue> expandSource(const std::string& sourceText) {
    try {
        // A parse error throws a json exception, which is caught below like the others.
        const json source = json::parse(sourceText);
        const Layout layout = readLayout(source);
        Catalogue catalogue;
        std::map<int, Block> blocks;
        // Blocks are read before lotteries because expandLottery checks each item's block in this
        // map. With a repeated id the map keeps the later block, while the list keeps both.
        for (const json& b : member(source, "blocos")) {
            Block block{member(b, "id").get<int>(), member(b, "descricao").get<std::string>(),
                        member(b, "imagem_index").get<int>()};
            blocks[block.id] = block;
            catalogue.blocks.push_back(block);
        }
        // Ids start at 1 and run on across lotteries.
        int nextItemId = 1;
        for (const json& entry : member(source, "loterias"))
            catalogue.lotteries.push_back(expandLottery(source, entry, layout, blocks, nextItemId));
        return catalogue;
    } catch (const SourceError& error) {
        return platform::Error{error.message};
    } catch (const json::exception& error) {
        return platform::Error{error.what()};
    }
}

platform::Status writeDatabase(const Catalogue& catalogue, const std::string& path) {
    // The database is built beside the target and renamed over it, so the target is only replaced
    // once the new file is complete.
    const std::string temporary = path + ".new";
    std::error_code ignored;
    // A file left by an earlier run is removed first, so the schema's CREATE TABLE statements run
    // in an empty file.
    std::filesystem::remove(temporary, ignored);
    try {
        {
            platform::SqliteDatabase db = valueOf(
                platform::SqliteDatabase::open(temporary, platform::SqliteAccess::ReadWriteCreate));
            fillDatabase(db, catalogue);
        }
        // std::filesystem::rename replaces a file already at path; if the rename fails it throws a
        // filesystem_error, which is caught below.
        std::filesystem::rename(temporary, path);
        return {};
    } catch (const SourceError& error) {
        // A failure leaves no .new file behind, and an existing database at path is not touched.
        std::filesystem::remove(temporary, ignored);
        return platform::Error{error.message};
    } catch (const std::filesystem::filesystem_error& error) {
        std::filesystem::remove(temporary, ignored);
        return platform::Error{error.what()};
    }
}

platform::Status writeSampleTemplates(const Catalogue& catalogue, const std::string& folder) {
    std::error_code error;
    // The creation error is not checked; only the writes' statuses are returned.
    std::filesystem::create_directories(folder, error);
    for (const Lottery& lottery : catalogue.lotteries) {
        const std::filesystem::path file =
            std::filesystem::path(folder) / (lottery.fileName + ".tivrm");
        platform::Status written =
            platform::writeFileAtomically(file, print::EscreverTemplate(lottery.sample));
        // Stops at the first failed write, and the templates written before it stay.
        if (!written) return written;
    }
    return {};
}

}  // namespace catalogue_build
