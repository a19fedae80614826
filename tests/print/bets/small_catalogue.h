#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "catalogue_fixture.h"
#include "print/core/sqlite_helper.h"

namespace print_test {

// A connection to the fixture's small catalogue, created in `folder`; null
// (and a failed expectation) when it cannot be opened.
inline std::unique_ptr<print::TSQLiteHelper> openSmallCatalogue(
    const std::filesystem::path& folder) {
    const auto database = folder / "vrm_print.db";
    createSmallCatalogue(database);
    auto opened = print::TSQLiteHelper::Create(database.string());
    EXPECT_TRUE(opened.ok()) << (opened.ok() ? "" : opened.error().message);
    return opened.ok() ? std::move(opened).value() : nullptr;
}

}  // namespace print_test
