/*
 * Keeps margin profiles in a shared JSON file whose "profiles" object maps a lower-cased lottery
 * key to an array of elements, each with descricao, padrao and two margins. Every change goes
 * through Alterar, which rereads the file under updateSharedFile, applies the change to that fresh
 * document, and writes it back only when the change reports true or the file was missing or set
 * aside. The outcome is cached in FJSONObject, and the listing and lookup methods read only that
 * cache, as left by the last load or change. Adding, editing or setting a default clears the mark
 * from the lottery's other profiles first.
 */
#include "print/core/profile_manager.h"

#include <QLocale>
#include <QString>
#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/shared_file.h"
#include "print/core/measure_text.h"
#include "print/core/print_texts.h"

namespace print {
namespace {

using Kind = JsonValue::Kind;

// Far above any real file, which holds a few profiles per lottery.
constexpr std::size_t kLargestProfiles = 16 << 20;

constexpr const char* kProfiles = "profiles";
constexpr const char* kDescricao = "descricao";
constexpr const char* kPadrao = "padrao";
constexpr const char* kMargemEsquerda = "margem_esquerda";
constexpr const char* kMargemTopo = "margem_topo";

// "Lotofacil" and "LOTOFACIL" give the same member, so both share one array.
std::string lotteryMember(std::string_view loteria) {
    return QLocale()
        .toLower(QString::fromUtf8(loteria.data(), qsizetype(loteria.size())))
        .toStdString();
}

JsonValue emptyProfilesDocument() {
    JsonValue document = JsonValue::object();
    document.add(kProfiles, JsonValue::object());
    return document;
}

// The value of a number's text; nothing when it is beyond a double.
std::optional<double> numberOf(const std::string& text) {
    double value = 0;
    // from_chars must consume the whole text, so "1.5x" fails, and a value out of double range
    // sets an error, giving nothing.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool holds(const JsonValue& element, const char* name, Kind kind) {
    const JsonValue* member = element.find(name);
    return member != nullptr && member->is(kind);
}

// Passing this check is what lets JSONParaProfile and isDefault dereference find() and numberOf
// without testing them again.
bool isProfile(const JsonValue& element) {
    return element.is(Kind::Object) && holds(element, kDescricao, Kind::String) &&
           holds(element, kPadrao, Kind::Boolean) &&
           holds(element, kMargemEsquerda, Kind::Number) &&
           holds(element, kMargemTopo, Kind::Number) &&
           numberOf(element.find(kMargemEsquerda)->text) &&
           numberOf(element.find(kMargemTopo)->text);
}

// One bad element rejects the whole file, which Arquivo then treats as damaged; an empty
// "profiles" object passes.
bool isProfilesDocument(const JsonValue& document) {
    if (!document.is(Kind::Object)) return false;
    const JsonValue* profiles = document.find(kProfiles);
    if (profiles == nullptr || !profiles->is(Kind::Object)) return false;
    for (const auto& [loteria, array] : profiles->members) {
        if (!array.is(Kind::Array)) return false;
        for (const JsonValue& element : array.elements)
            if (!isProfile(element)) return false;
    }
    return true;
}

TProfile JSONParaProfile(const JsonValue& element) {
    return TProfile{element.find(kDescricao)->text, element.find(kPadrao)->boolean,
                    *numberOf(element.find(kMargemEsquerda)->text),
                    *numberOf(element.find(kMargemTopo)->text)};
}

JsonValue ProfileParaJSON(const TProfile& profile) {
    JsonValue element = JsonValue::object();
    element.add(kDescricao, JsonValue::string(profile.Descricao));
    element.add(kPadrao, JsonValue::flag(profile.Padrao));
    element.add(kMargemEsquerda, JsonValue::number(FormatarMargem(profile.MargemEsquerda)));
    element.add(kMargemTopo, JsonValue::number(FormatarMargem(profile.MargemTopo)));
    return element;
}

bool isDefault(const JsonValue& element) {
    return element.find(kPadrao)->boolean;
}

// A changed mark is removed and added again, so it moves to the end of its
// element, as the file has always been written.
void setDefault(JsonValue& element, bool padrao) {
    element.remove(kPadrao);
    element.add(kPadrao, JsonValue::flag(padrao));
}

// Each marked element goes through setDefault, so its padrao member is moved to the end, while
// unmarked ones keep their order.
void LimparPadrao(JsonValue& array) {
    for (JsonValue& element : array.elements)
        if (isDefault(element)) setDefault(element, false);
}

// A null array, meaning the lottery has no member, and any negative index both count as out of
// range.
bool inRange(const JsonValue* array, int indice) {
    return array != nullptr && indice >= 0 && std::size_t(indice) < array->elements.size();
}

}  // namespace

std::string EscreverProfiles(const JsonValue& document) {
    JsonWriter writer(JsonLayout::Indented);
    EscreverValorJson(writer, document);
    return writer.text();
}

// A syntax error from LerDocumentoJson is passed on as it is; well-formed JSON of the wrong shape
// gives kProfilesForaDaForma.
platform::Result<JsonValue> LerProfiles(std::string_view bytes) {
    platform::Result<JsonValue> document = LerDocumentoJson(bytes);
    if (!document) return document;
    if (!isProfilesDocument(document.value())) return platform::Error{texts::kProfilesForaDaForma};
    return document;
}

// Rounds through the catalogue form to at most two decimals, then writes the double's JSON number
// form, so a margin of 5 gives "5" and then "5.0"; a rounded text that does not parse counts as 0.
std::string FormatarMargem(double margem) {
    // Not a finite number is no margin at all; the file could not hold it.
    if (!std::isfinite(margem)) margem = 0;
    const std::string rounded = FormatarMedidaCatalogo(margem, ".");
    return FormatarNumeroJson(numberOf(rounded).value_or(0.0));
}

// A failed load is kept in FErroCarga and the document is left empty, so the reading methods
// return no profiles instead of failing.
TProfileManager::TProfileManager(std::filesystem::path caminho) : FFilePath(std::move(caminho)) {
    if (platform::Status loaded = CarregarArquivo(); !loaded) {
        FErroCarga = loaded.error();
        FJSONObject = emptyProfilesDocument();
    }
}

// A file over 16 MiB or rejected by LerProfiles is set aside rather than refused; the texts prefix
// the reason of each failure.
platform::SharedFile TProfileManager::Arquivo() const {
    return {.path = FFilePath,
            .largest = kLargestProfiles,
            .damaged = platform::DamagedFile::SetAside,
            .isDamaged = [](std::string_view bytes) { return !LerProfiles(bytes); },
            .texts = {.lockFailed = texts::kErroBloquearProfiles,
                      .setAsideFailed = texts::kErroGuardarProfiles,
                      .writeFailed = texts::kErroGravarProfiles}};
}

// The change reports nothing changed, so an existing file is only read, while a missing or
// set-aside file is still written out as an empty document.
platform::Status TProfileManager::CarregarArquivo() {
    return Alterar([](JsonValue&) { return false; });
}

platform::Status TProfileManager::Alterar(const Alteracao& alteracao) {
    JsonValue documento;
    platform::Result<bool> written = platform::updateSharedFile(
        Arquivo(),
        [&](const platform::SharedFileContents& contents)
            -> platform::Result<std::optional<std::string>> {
            // The file as it is now: another window or program may have changed it.
            FArquivoGuardado = contents.setAside;
            FJSONObject =
                contents.bytes ? LerProfiles(*contents.bytes).value() : emptyProfilesDocument();
            // The change works on a copy, so a failed write leaves FJSONObject holding the file as
            // it was read.
            documento = FJSONObject;
            // A missing file, or one set aside, is replaced also when nothing changed.
            if (!alteracao(*documento.find(kProfiles)) && contents.bytes)
                return std::optional<std::string>();
            return std::optional<std::string>(EscreverProfiles(documento));
        });
    if (!written) return written.error();
    // Only a written file makes the changed document the cached one.
    if (written.value()) FJSONObject = std::move(documento);
    return {};
}

// Null when the lottery has no member; the "profiles" object itself always exists, since
// FJSONObject is either the empty document or one that passed isProfilesDocument.
const JsonValue* TProfileManager::ObterArray(std::string_view loteria) const {
    return FJSONObject.find(kProfiles)->find(lotteryMember(loteria));
}

std::vector<TProfile> TProfileManager::ListarProfiles(std::string_view loteria) const {
    std::vector<TProfile> profiles;
    if (const JsonValue* array = ObterArray(loteria))
        for (const JsonValue& element : array->elements)
            profiles.push_back(JSONParaProfile(element));
    return profiles;
}

// The first marked profile in array order; a default-constructed TProfile when none is marked or
// the lottery has none.
TProfile TProfileManager::GetDefaultProfile(std::string_view loteria) const {
    for (const TProfile& profile : ListarProfiles(loteria))
        if (profile.Padrao) return profile;
    return {};
}

// An index outside the lottery's array gives a default-constructed TProfile.
TProfile TProfileManager::ObterProfile(std::string_view loteria, int indice) const {
    const JsonValue* array = ObterArray(loteria);
    return inRange(array, indice) ? JSONParaProfile(array->elements[std::size_t(indice)])
                                  : TProfile{};
}

// The array is created with the lottery's first profile; a new default clears every existing mark
// first, so afterwards it is the only marked profile.
platform::Status TProfileManager::AdicionarProfile(std::string_view loteria,
                                                   const TProfile& profile) {
    const std::string key = lotteryMember(loteria);
    return Alterar([&](JsonValue& profiles) {
        if (profiles.find(key) == nullptr) profiles.add(key, JsonValue::array());
        JsonValue& array = *profiles.find(key);
        if (profile.Padrao) LimparPadrao(array);
        array.elements.push_back(ProfileParaJSON(profile));
        return true;
    });
}

// A bad index returns false, so nothing is written unless the file was missing or set aside;
// otherwise a copy of the array is edited and put back.
platform::Status TProfileManager::EditarProfile(std::string_view loteria, int indice,
                                                const TProfile& profile) {
    const std::string key = lotteryMember(loteria);
    return Alterar([&](JsonValue& profiles) {
        const JsonValue* array = profiles.find(key);
        if (!inRange(array, indice)) return false;
        JsonValue edited = *array;
        if (profile.Padrao) LimparPadrao(edited);
        edited.elements[std::size_t(indice)] = ProfileParaJSON(profile);
        // The edited lottery's member moves to the end of "profiles".
        profiles.remove(key);
        profiles.add(key, std::move(edited));
        return true;
    });
}

// Deleting a lottery's last profile removes its member entirely, so ObterArray then returns null
// for it.
platform::Status TProfileManager::DeletarProfile(std::string_view loteria, int indice) {
    const std::string key = lotteryMember(loteria);
    return Alterar([&](JsonValue& profiles) {
        JsonValue* array = profiles.find(key);
        if (!inRange(array, indice)) return false;
        array->elements.erase(array->elements.begin() + indice);
        if (array->elements.empty()) profiles.remove(key);
        return true;
    });
}

// Toggles the mark: with profiles [A marked, B], index 1 gives [A, B marked], while index 0
// unmarks A and leaves the lottery with no default.
platform::Status TProfileManager::SetarDefault(std::string_view loteria, int indice) {
    const std::string key = lotteryMember(loteria);
    return Alterar([&](JsonValue& profiles) {
        JsonValue* array = profiles.find(key);
        if (!inRange(array, indice)) return false;
        const bool padrao = isDefault(array->elements[std::size_t(indice)]);
        if (!padrao) LimparPadrao(*array);
        setDefault(array->elements[std::size_t(indice)], !padrao);
        return true;
    });
}

}  // namespace print
