// The template file: its exact bytes, reading it back, what a reader refuses,
// and the listing of the templates folder.

#include "print/core/template_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include "catalogue_fixture.h"
#include "print/core/json_writer.h"

namespace print {
namespace {

// Writes in binary mode so the bytes land unchanged; the temporary stream closes at the end of the
// statement, so the file is complete before the listing reads it.
void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TTemplateArquivo sampleTemplate() {
    TTemplateArquivo modelo;
    modelo.Nome = "Coração/Sorte";
    modelo.Versao = "1.0";
    modelo.LoteriaId = 1;
    modelo.LoteriaDescricao = "Mega-Sena";
    // Per the golden bytes, these four values are written as altura 187, largura 82, cota_inicial
    // 1 and cota_fim 10.
    modelo.Volante = TVolanteArquivo{187.0L, 82.0L, 1, 10};
    TRodapeJogo footer;
    footer.Topo = 170;
    footer.Esquerda = 5;
    footer.Largura = 72;
    footer.Altura = 12.5L;
    modelo.Rodape = footer;
    // The mark's values appear in the file in this order: id, descricao, tag, grupo, imagem_index,
    // topo, esquerda, altura, largura.
    modelo.Parametros = std::vector<TParametroArquivo>{
        {10, "01", "dz_gra_01", "Grupo Dezenas A", 3, 12.0L, 12.35L, 3.3L, 4.5L}};
    return modelo;
}

// The expected file starts with the three UTF-8 byte-order-mark bytes and writes versao_id 8. It
// escapes the solidus and the non-ASCII letters, and it writes every measure with a decimal point,
// so the footer's integer 170 becomes 170.0. The footer keys come out as altura, largura, topo,
// esquerda, which is not the order in which the struct is filled.
TEST(TemplateFile, GoldenBytes) {
    const std::string expected =
        "\xEF\xBB\xBF"
        R"({"versao_id":8,"template":{"nome":"Cora\u00E7\u00E3o\/Sorte","versao":"1.0",)"
        R"("id_loteria":1,"loteria":"Mega-Sena","volante":{"altura":187.0,"largura":82.0,)"
        R"("cota_inicial":1,"cota_fim":10},"rodape":{"altura":12.5,"largura":72.0,"topo":170.0,)"
        R"("esquerda":5.0},"parametros":[{"id":10,"descricao":"01","tag":"dz_gra_01",)"
        R"("grupo":"Grupo Dezenas A","imagem_index":3,"topo":12.0,"esquerda":12.35,)"
        R"("altura":3.3,"largura":4.5}]}})";
    EXPECT_EQ(EscreverTemplate(sampleTemplate()), expected);
}

TEST(TemplateFile, StringEscapes) {
    // Quote, backslash and solidus get a backslash, and the five control characters that have
    // short forms use them.
    EXPECT_EQ(EscaparTextoJson("a\"b\\c/d\b\t\n\f\r"), R"(a\"b\\c\/d\b\t\n\f\r)");
    EXPECT_EQ(EscaparTextoJson(std::string("\x01\x1F\x7F", 3)), "\\u0001\\u001F\x7F");
    EXPECT_EQ(EscaparTextoJson("ç€"), "\\u00E7\\u20AC");
    // A four-byte sequence gives a UTF-16 surrogate pair, high half first.
    EXPECT_EQ(EscaparTextoJson("\xF0\x9F\x8D\x80"), "\\uD83C\\uDF40") << "outside the BMP";
    EXPECT_EQ(EscaparTextoJson("\xC3"), "\\uFFFD") << "a cut sequence";
    EXPECT_EQ(EscaparTextoJson("\xC0\xAF"), "\\uFFFD\\uFFFD") << "an overlong solidus";
}

TEST(TemplateFile, WriterPutsCommasOnlyBetweenElements) {
    JsonWriter writer;
    // Empty containers and scalars mixed inside containers check that a comma goes before every
    // element but the first of each container, and never after a key.
    writer.beginObject().key("a").beginArray().endArray().member("b", 3.3).key("c");
    writer.beginArray().integer(1).null().boolean(true).beginObject().endObject().endArray();
    writer.endObject();
    // A double given to member is written with 17 significant digits, so 3.3 shows as
    // 3.2999999999999998; in the golden bytes, by contrast, the measure 3.3L reads 3.3.
    EXPECT_EQ(writer.text(), R"({"a":[],"b":3.2999999999999998,"c":[1,null,true,{}]})");
}

TEST(TemplateFile, RoundTripKeepsEveryValueAndTheBytes) {
    const std::string bytes = EscreverTemplate(sampleTemplate());
    // Reading the written bytes must give back a template equal to the original, field by field.
    auto read = LerTemplate(bytes);
    ASSERT_TRUE(read.ok()) << read.error().message;
    EXPECT_EQ(read.value(), sampleTemplate());
    // Compared with a long double literal: the text 12.35 must read back to exactly the value that
    // was written, not to a nearby double.
    EXPECT_EQ(read.value().Parametros->front().Esquerda, 12.35L);
    // Writing the read value again yields the very same bytes, so a load followed by a save leaves
    // a file untouched.
    EXPECT_EQ(EscreverTemplate(read.value()), bytes);
}

TEST(TemplateFile, FileWithoutByteOrderMarkReadsTheSame) {
    const std::string bytes = EscreverTemplate(sampleTemplate());
    // substr(3) drops the three byte-order-mark bytes; the reader accepts the file with them or
    // without them.
    auto read = LerTemplate(bytes.substr(3));
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value(), sampleTemplate());
}

TEST(TemplateFile, FormatVersionIsIgnoredAndOptionalPartsMayBeAbsent) {
    // Two headers, one with a versao_id other than 8 and one with none, are read alike.
    for (const char* text :
         {R"({"versao_id":3,"template":{"nome":"a","versao":"b","id_loteria":2,"loteria":"c"}})",
          R"({"template":{"nome":"a","versao":"b","id_loteria":2,"loteria":"c"}})"}) {
        SCOPED_TRACE(text);
        auto read = LerTemplate(text);
        ASSERT_TRUE(read.ok()) << read.error().message;
        EXPECT_EQ(read.value().LoteriaId, 2);
        // An absent volante, rodape or parametros reads as an empty optional, not as zeroed
        // values.
        EXPECT_FALSE(read.value().Volante);
        EXPECT_FALSE(read.value().Rodape);
        EXPECT_FALSE(read.value().Parametros);
    }
    // Inside volante, a missing cota_inicial and a null cota_fim both read as 0, whereas a null
    // volante itself is refused below.
    auto quotas =
        LerTemplate(R"({"template":{"nome":"a","versao":"b","id_loteria":2,"loteria":"c",)"
                    R"("volante":{"altura":1,"largura":2,"cota_fim":null}}})");
    ASSERT_TRUE(quotas.ok());
    EXPECT_EQ(quotas.value().Volante, (TVolanteArquivo{1, 2, 0, 0}));
}

// One refused input. The name becomes the test's suffix through the lambda at the end of the
// instantiation, so it must be a unique identifier.
struct RefusedCase {
    const char* name;
    const char* text;
    const char* message;  // part of the message
};

class TemplateFileRefuses : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(TemplateFileRefuses, WithAClearMessage) {
    auto read = LerTemplate(GetParam().text);
    ASSERT_FALSE(read.ok());
    // A substring search, so the full message may carry context around the expected part.
    EXPECT_NE(read.error().message.find(GetParam().message), std::string::npos)
        << read.error().message;
}

// HEAD leaves the template object open, so each case appends its own members and the two closing
// braces.
#define HEAD R"({"template":{"nome":"a","versao":"b","id_loteria":1,"loteria":"c")"
// MARK is a complete mark that the reader accepts, so a case built from it fails only on what the
// case adds.
#define MARK \
    R"({"id":1,"descricao":"d","grupo":"g","imagem_index":0,"topo":1,"esquerda":2,"altura":3,"largura":4})"

// id_loteria must be a number from 1 to 9: 0 and 10 are refused with their own messages, and "1"
// as text is refused for its type. Key paths index marks from 0, as in parametros[0], but the item
// message counts from 1, so the third element is called item 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateFileRefuses,
    ::testing::Values(
        RefusedCase{"notJson", "{\"template\":", "não contém um JSON válido"},
        RefusedCase{"noTemplate", R"({"versao_id":8})", "objeto \"template\""},
        RefusedCase{"templateNull", R"({"template":null})", "objeto \"template\""},
        RefusedCase{"missingNome", R"({"template":{"versao":"b","id_loteria":1,"loteria":"c"}})",
                    "template.nome"},
        RefusedCase{"missingLoteria", R"({"template":{"nome":"a","versao":"b","id_loteria":1}})",
                    "template.loteria"},
        RefusedCase{"idAsText",
                    R"({"template":{"nome":"a","versao":"b","id_loteria":"1","loteria":"c"}})",
                    "template.id_loteria"},
        RefusedCase{"idZero",
                    R"({"template":{"nome":"a","versao":"b","id_loteria":0,"loteria":"c"}})",
                    "loteria inválida (id_loteria 0)"},
        RefusedCase{"idTen",
                    R"({"template":{"nome":"a","versao":"b","id_loteria":10,"loteria":"c"}})",
                    "entre 1 e 9"},
        RefusedCase{"volanteNull", HEAD R"(,"volante":null}})", "template.volante"},
        RefusedCase{"volanteWithoutLargura", HEAD R"(,"volante":{"altura":1}}})",
                    "template.volante.largura"},
        RefusedCase{"rodapeWithoutEsquerda",
                    HEAD R"(,"rodape":{"altura":1,"largura":1,"topo":1}}})",
                    "template.rodape.esquerda"},
        RefusedCase{"measureAsText",
                    HEAD R"(,"rodape":{"altura":"1","largura":1,"topo":1,"esquerda":1}}})",
                    "template.rodape.altura"},
        RefusedCase{
            "markWithoutGrupo",
            HEAD
            R"(,"parametros":[{"id":1,"descricao":"d","imagem_index":0,"topo":1,"esquerda":2,"altura":3,"largura":4}]}})",
            "template.parametros[0].grupo"},
        RefusedCase{"thirdMarkIsANumber", HEAD R"(,"parametros":[)" MARK "," MARK R"(,5]}})",
                    "o item 3 de template.parametros"}),
    [](const auto& info) { return std::string(info.param.name); });

// Hostile files under tests/data/templates, each named for the measure it
// attacks; every one is refused with the key of that measure named.
struct HostileFixture {
    // A fixture file name inside the folder that VRM_TEMPLATE_FIXTURES gives.
    const char* file;
    const char* key;
    const char* reason;  // part of the message after the key
};

// Each message starts with the file path and ": ", then names the key and the value as read, using
// a comma decimal separator and at most 15 significant digits, e.g. -9,22337203685478E18. 1E4000
// is reported even though it overflows a double, and -1E-300 is refused, so even the smallest
// negative value lies outside the range.
TEST(TemplateFile, HostileMeasuresAreRefusedNamingTheirKey) {
    const HostileFixture cases[] = {
        {"mark-top-1e300.tivrm", "template.parametros[0].topo", " do template vale 1E300 mm"},
        {"mark-left-negative-on-second-mark.tivrm", "template.parametros[1].esquerda",
         " do template vale -5 mm"},
        {"mark-width-just-over-999.tivrm", "template.parametros[0].largura",
         " do template vale 999,01 mm"},
        {"mark-height-1e4000-beyond-double.tivrm", "template.parametros[0].altura",
         " do template vale 1E4000 mm"},
        {"mark-top-most-negative-integer.tivrm", "template.parametros[0].topo",
         " do template vale -9,22337203685478E18 mm"},
        {"slip-width-1e300.tivrm", "template.volante.largura", " do template vale 1E300 mm"},
        {"slip-height-negative.tivrm", "template.volante.altura", " do template vale -187 mm"},
        {"footer-left-largest-integer.tivrm", "template.rodape.esquerda",
         " do template vale 1,84467440737096E19 mm"},
        {"footer-height-1e-300-below-zero.tivrm", "template.rodape.altura",
         " do template vale -1E-300 mm"},
    };
    const std::filesystem::path fixtures = VRM_TEMPLATE_FIXTURES;
    for (const HostileFixture& c : cases) {
        SCOPED_TRACE(c.file);
        const platform::Result<TTemplateArquivo> read =
            LerArquivoTemplate((fixtures / c.file).string());
        ASSERT_FALSE(read.ok());
        const std::string& message = read.error().message;
        EXPECT_NE(message.find(std::string(c.key) + c.reason), std::string::npos) << message;
        // rfind from position 0 matches only at the start, so this checks that the message begins
        // with the path.
        EXPECT_EQ(message.rfind((fixtures / c.file).string() + ": ", 0), 0U) << message;
    }
    // The whole message for one case, pinning the wording and the accepted range of 0 to 999 mm.
    EXPECT_EQ(LerArquivoTemplate((fixtures / "mark-top-1e300.tivrm").string()).error().message,
              (fixtures / "mark-top-1e300.tivrm").string() +
                  ": A medida template.parametros[0].topo do template vale 1E300 mm, fora do "
                  "intervalo aceito de 0 a 999 mm.");
}

TEST(TemplateFile, MeasuresAtTheEndsOfTheRangeAreRead) {
    TTemplateArquivo edges = sampleTemplate();
    // The two range ends go into the slip, the footer and the first mark, in more than one slot of
    // each, and must survive a write and a read unchanged.
    edges.Volante = TVolanteArquivo{kMaiorMedida, kMenorMedida, 0, 0};
    edges.Rodape = TRodapeJogo{kMenorMedida, kMaiorMedida, kMaiorMedida, kMenorMedida};
    edges.Parametros->front().Topo = kMaiorMedida;
    edges.Parametros->front().Esquerda = kMenorMedida;
    const auto read = LerTemplate(EscreverTemplate(edges));
    ASSERT_TRUE(read.ok()) << read.error().message;
    EXPECT_EQ(read.value(), edges);
    // Negative zero counts as inside the range, while NaN and infinity both fail.
    EXPECT_TRUE(MedidaNoIntervalo(-0.0L));
    EXPECT_FALSE(MedidaNoIntervalo(std::numeric_limits<long double>::quiet_NaN()));
    EXPECT_FALSE(MedidaNoIntervalo(std::numeric_limits<long double>::infinity()));
}

TEST(TemplateFile, ListingReadsNameVersionAndLotteryOfEachFile) {
    print_test::TemporaryFolder folder;
    const auto& dir = folder.path();
    // Only files ending in .tivrm that sit directly in the folder are listed: outro.json and
    // sub/c.tivrm are left out.
    writeBytes(dir / "b.tivrm", EscreverTemplate(sampleTemplate()));
    // This file lacks id_loteria yet is listed, while sem_versao.tivrm (no versao) and
    // quebrado.tivrm (not JSON) are skipped.
    writeBytes(dir / "a.tivrm", R"({"template":{"nome":"A","versao":"2","loteria":"Quina"}})");
    writeBytes(dir / "sem_versao.tivrm", R"({"template":{"nome":"A","loteria":"Quina"}})");
    writeBytes(dir / "quebrado.tivrm", "{");
    writeBytes(dir / "outro.json", EscreverTemplate(sampleTemplate()));
    std::filesystem::create_directory(dir / "sub");
    writeBytes(dir / "sub" / "c.tivrm", EscreverTemplate(sampleTemplate()));

    const std::vector<TTemplateListado> listed = ListarTemplates(dir.string());
    // a.tivrm is expected first even though b.tivrm was written first, so the listing order does
    // not follow creation order.
    const std::vector<TTemplateListado> expected = {
        {(dir / "a.tivrm").string(), "A", "2", "Quina"},
        {(dir / "b.tivrm").string(), "Coração/Sorte", "1.0", "Mega-Sena"}};
    EXPECT_EQ(listed, expected);
    // A folder that does not exist gives an empty list rather than an error.
    EXPECT_TRUE(ListarTemplates((dir / "nao_existe").string()).empty());
}

}  // namespace
}  // namespace print
