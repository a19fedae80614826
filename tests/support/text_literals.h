#pragma once

// Checks a program's texts against the literals they must carry word for
// word, so that a texts header that drifts by one character fails a test
// instead of reaching the user.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace testing_support {

struct TextLiteral {
    std::string_view text;     // as the program holds it
    std::string_view literal;  // as it was written down for the product
};

inline void expectTextsMatchLiterals(std::initializer_list<TextLiteral> cases) {
    for (const TextLiteral& c : cases) {
        SCOPED_TRACE(std::string(c.literal));
        EXPECT_EQ(c.text, c.literal);
    }
}

}  // namespace testing_support
