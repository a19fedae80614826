#pragma once

// The template file (*.tivrm): a UTF-8 JSON object with a byte-order mark,
// written without whitespace in a fixed key order (see EscreverTemplate),
// and read back with every measure parsed from its lexeme into long double.
// Also the listing of the templates folder.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"
#include "print/core/vrm_types.h"

namespace print {

// Format version written into every file; readers ignore it.
inline constexpr int kVersaoFormatoTemplate = 8;

// The range of every measure a template holds (the slip's size, the footer
// box, each mark's position and size), in millimetres. Positions run from the
// slip's top-left corner, so none is negative; the largest paper printed on
// is an A4 sheet (297 mm on its long side), so 999 mm, the most the editor's
// fields take, leaves room for any real slip while keeping every measure a
// printer's device pixels can hold many times over.
inline constexpr TMedida kMenorMedida = 0;
inline constexpr TMedida kMaiorMedida = 999;

// Whether `mm` is a number from kMenorMedida to kMaiorMedida (NaN and the
// infinities are not).
bool MedidaNoIntervalo(long double mm);

// One placed mark as the file holds it.
struct TParametroArquivo {
    int Id = -1;
    std::string Descricao;
    std::string Tag;
    std::string Grupo;
    int ImagemIndex = 0;
    TMedida Topo = 0;
    TMedida Esquerda = 0;
    TMedida Altura = 0;
    TMedida Largura = 0;

    bool operator==(const TParametroArquivo&) const = default;
};

// The slip of the file's "volante" object.
struct TVolanteArquivo {
    TMedida Altura = 0;
    TMedida Largura = 0;
    int CotaInicial = 0;
    int CotaFinal = 0;

    bool operator==(const TVolanteArquivo&) const = default;
};

// A template file's content. The optional parts are those a file may leave
// out; a reader keeps the values it had for what is absent.
struct TTemplateArquivo {
    std::string Nome;
    std::string Versao;
    int LoteriaId = -1;
    std::string LoteriaDescricao;
    std::optional<TVolanteArquivo> Volante;
    std::optional<TRodapeJogo> Rodape;
    std::optional<std::vector<TParametroArquivo>> Parametros;

    bool operator==(const TTemplateArquivo&) const = default;
};

// The file's bytes: the UTF-8 byte-order mark, then the JSON text. Absent
// optional parts are written with zero values.
std::string EscreverTemplate(const TTemplateArquivo& modelo);

// Parses a template file's bytes (with or without the byte-order mark).
// Fails with a message when the text is not JSON, has no "template" object,
// misses a required key, holds a value of the wrong kind, names a lottery
// outside 1 to 9 or holds a measure outside kMenorMedida to kMaiorMedida; the
// message names the key.
platform::Result<TTemplateArquivo> LerTemplate(std::string_view bytes);

// Reads and parses a template file; errors name the file.
platform::Result<TTemplateArquivo> LerArquivoTemplate(const std::string& caminho);

// A template file found in the templates folder.
struct TTemplateListado {
    std::string Arquivo;  // full path
    std::string Nome;
    std::string Versao;
    std::string Loteria;

    bool operator==(const TTemplateListado&) const = default;
};

// Every *.tivrm file directly in `pasta`, by file name; files that cannot be
// read or lack "nome", "versao" or "loteria" are skipped.
std::vector<TTemplateListado> ListarTemplates(const std::string& pasta);

}  // namespace print
