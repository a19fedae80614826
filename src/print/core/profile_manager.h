#pragma once

// Margin profiles: named pairs of print margins kept per lottery in
// profiles.json, at most one of a lottery marked as its default.
//
// The file is shared with every other window and program that prints, so
// each change goes through the platform's shared-file update (the lock file
// "profiles.json.lock", a fresh read, the atomic writer).
// A file that cannot be read or is not a profiles document is moved aside
// ("profiles.json.bak", then ".bak.1", ...) and the profiles start empty, so
// a damaged file never blocks printing and is never lost.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"
#include "platform/shared_file.h"
#include "print/core/json_document.h"

namespace print {

struct TProfile {
    std::string Descricao;
    bool Padrao = false;
    double MargemEsquerda = 0;
    double MargemTopo = 0;

    bool operator==(const TProfile&) const = default;
};

// The margins, in mm, that a profile and the print dialog's fields take.
inline constexpr double kMenorMargem = -10;
inline constexpr double kMaiorMargem = 100;

// The file's bytes for `document`: indented with four spaces, CR LF line
// breaks, none after the final brace.
std::string EscreverProfiles(const JsonValue& document);

// The document of a profiles.json text; an error when the text is not JSON
// or not a profiles document (an object whose "profiles" object holds one
// array per lottery of objects with "descricao", "padrao",
// "margem_esquerda" and "margem_topo" of their types).
platform::Result<JsonValue> LerProfiles(std::string_view bytes);

// A margin as the file writes it: rounded to two decimals, then in the
// number form of the JSON files (3.3 gives "3.2999999999999998").
std::string FormatarMargem(double margem);

class TProfileManager {
public:
    // Reads the file at `caminho`, creating its folder and an empty file when
    // they are missing.
    explicit TProfileManager(std::filesystem::path caminho);

    // Why the file could not be read when the manager was created; the
    // profiles are then empty.
    const std::optional<platform::Error>& ErroCarga() const { return FErroCarga; }
    // Where the last reading of the file (at creation or for a change) moved
    // a damaged or unreadable file; empty when it moved none.
    const std::filesystem::path& ArquivoGuardado() const { return FArquivoGuardado; }

    // `loteria` is a lottery key; it is lower-cased by the user's locale.
    std::vector<TProfile> ListarProfiles(std::string_view loteria) const;
    // The first default profile; the empty profile when there is none.
    TProfile GetDefaultProfile(std::string_view loteria) const;
    // The empty profile when `indice` is out of range.
    TProfile ObterProfile(std::string_view loteria, int indice) const;

    // Each change works on the file as it is now and saves at once. An
    // out-of-range index changes and writes nothing.
    platform::Status AdicionarProfile(std::string_view loteria, const TProfile& profile);
    platform::Status EditarProfile(std::string_view loteria, int indice, const TProfile& profile);
    platform::Status DeletarProfile(std::string_view loteria, int indice);
    // Toggles the default mark; marking a profile clears every other mark.
    platform::Status SetarDefault(std::string_view loteria, int indice);

private:
    // The change gets the "profiles" object; it answers whether it changed it.
    using Alteracao = std::function<bool(JsonValue& profiles)>;

    // The file as the platform's shared-file update sees it.
    platform::SharedFile Arquivo() const;
    // Reads the file, creating it when it is missing.
    platform::Status CarregarArquivo();
    platform::Status Alterar(const Alteracao& alteracao);
    const JsonValue* ObterArray(std::string_view loteria) const;

    std::filesystem::path FFilePath;
    JsonValue FJSONObject;
    std::optional<platform::Error> FErroCarga;
    std::filesystem::path FArquivoGuardado;
};

}  // namespace print
