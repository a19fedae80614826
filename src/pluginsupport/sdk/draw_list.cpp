/*
 * Builds and frees the draw lists of the binary interface. A list is a calloc'd array of
 * TInfoSorteio whose Dezenas is a wide text and whose Data and TimeMes are malloc'd 8-bit texts
 * with a length prefix. A new list is built completely in a local before the caller's list is
 * released and replaced, so a failure leaves the caller's list as it was.
 */
#include "pluginsupport/sdk/draw_list.h"

#include <QString>
#include <cstdlib>
#include <cstring>
#include <new>

#include "pluginsupport/abi/abi_support.h"

namespace plgsdk {
namespace {

// An 8-bit text of the list: its byte count (uint32_t), the bytes, a zero.
constexpr std::size_t kPrefixSize = sizeof(std::uint32_t);

// Empty text gives null, and other text returns a pointer just past the prefix. "abc" takes 4 + 3
// + 1 = 8 bytes, with 3 in the prefix, and the copy includes std::string's terminating zero.
char* newNarrowText(const std::string& text) {
    if (text.empty()) return nullptr;
    auto* block = static_cast<char*>(std::malloc(kPrefixSize + text.size() + 1));
    if (block == nullptr) throw std::bad_alloc();
    const auto length = static_cast<std::uint32_t>(text.size());
    std::memcpy(block, &length, kPrefixSize);
    std::memcpy(block + kPrefixSize, text.data(), text.size() + 1);
    return block + kPrefixSize;
}

// Steps back over the prefix to reach the block that malloc returned.
void freeNarrowText(char* text) {
    if (text != nullptr) std::free(text - kPrefixSize);
}

void releaseElement(TInfoSorteio& element) {
    VrmWideStringFree(element.Dezenas);
    freeNarrowText(element.Data);
    freeNarrowText(element.TimeMes);
    // Zeroing the element makes a second release of it do nothing.
    element = TInfoSorteio{};
}

}  // namespace

void assignDrawList(TResultadoSorteio* list, std::size_t count,
                    const std::vector<DrawRecord>& rows) {
    TResultadoSorteio built{};
    if (count > 0) {
        // calloc zeroes every element, so those beyond the rows stay empty. With count 0 the list
        // has no block at all.
        built.Items = static_cast<TInfoSorteio*>(std::calloc(count, sizeof(TInfoSorteio)));
        if (built.Items == nullptr) throw std::bad_alloc();
        built.Count = static_cast<std::int32_t>(count);
    }
    try {
        for (std::size_t k = 0; k < rows.size() && k < count; ++k) {
            TInfoSorteio& element = built.Items[k];
            element.Concurso = rows[k].concurso;
            element.Dezenas = pluginsupport::newWideText(QString::fromStdString(rows[k].dezenas));
            element.Data = newNarrowText(rows[k].data);
            element.TimeMes = newNarrowText(rows[k].timeMes);
        }
    } catch (...) {
        releaseDrawList(&built);
        throw;
    }
    // The old contents are released only once the new list is complete.
    releaseDrawList(list);
    *list = built;
}

// `list` must not be null; with Items null only the reset happens.
void releaseDrawList(TResultadoSorteio* list) {
    if (list->Items != nullptr)
        for (std::int32_t k = 0; k < list->Count; ++k) releaseElement(list->Items[k]);
    std::free(list->Items);
    *list = TResultadoSorteio{};
}

}  // namespace plgsdk
