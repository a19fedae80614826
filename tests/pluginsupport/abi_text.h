#pragma once

#include <QString>
#include <vector>

#include "pluginsupport/abi/abi_support.h"
#include "pluginsupport/abi/vrm_plugin_abi.h"

// Texts of the binary interface for the tests: owned, freed when they go.
class AbiText {
public:
    AbiText(const QString& text = {}) : text_(pluginsupport::newWideText(text)) {}
    AbiText(const char* text) : AbiText(QString::fromUtf8(text)) {}
    ~AbiText() { VrmWideStringFree(text_); }
    AbiText(const AbiText& other) : AbiText(pluginsupport::textOf(other.text_)) {}
    AbiText& operator=(const AbiText&) = delete;

    VrmWideString get() const { return text_; }
    operator VrmWideString() const { return text_; }

private:
    VrmWideString text_;
};

// A result variable of a text: starts empty, frees what it holds.
class AbiResult {
public:
    AbiResult() = default;
    ~AbiResult() { VrmWideStringFree(text_); }
    AbiResult(const AbiResult&) = delete;
    AbiResult& operator=(const AbiResult&) = delete;

    VrmWideString* slot() { return &text_; }
    QString text() const { return pluginsupport::textOf(text_); }
    bool isNull() const { return text_ == nullptr; }

private:
    VrmWideString text_ = nullptr;
};

// A list of texts passed in (file types, captions).
class AbiTextList {
public:
    AbiTextList(std::initializer_list<const char*> texts) {
        owned_.reserve(texts.size());
        for (const char* text : texts) owned_.emplace_back(text);
        for (const AbiText& text : owned_) items_.push_back(text.get());
    }
    TListFileTypes fileTypes() const {
        return {items_.data(), static_cast<int32_t>(items_.size())};
    }
    TListButtonsCustom captions() const {
        return {items_.data(), static_cast<int32_t>(items_.size())};
    }

private:
    std::vector<AbiText> owned_;
    std::vector<VrmWideString> items_;
};
