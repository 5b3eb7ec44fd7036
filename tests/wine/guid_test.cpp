#include "core/text_helpers.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>

namespace zvit {
namespace {

bool IsUpperHexDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F'); }

TEST(NewGuidStr, StandardFormFromCoCreateGuid) {
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        const std::string guid = NewGuidStr();
        ASSERT_EQ(guid.size(), 36u) << guid;
        for (std::size_t at = 0; at < guid.size(); ++at) {
            if (at == 8 || at == 13 || at == 18 || at == 23) {
                EXPECT_EQ(guid[at], '-') << guid;
            } else {
                EXPECT_TRUE(IsUpperHexDigit(guid[at])) << guid;
            }
        }
        // CoCreateGuid makes random (version 4, RFC 4122 variant) GUIDs: the
        // version is the top digit of the third field, the variant the top
        // bits of the first byte of the fourth, so both show where they do
        // only when each field is written in its own place and byte order.
        EXPECT_EQ(guid[14], '4') << guid;
        EXPECT_NE(std::string("89AB").find(guid[19]), std::string::npos) << guid;
        EXPECT_TRUE(seen.insert(guid).second) << "repeated " << guid;
    }
}

}  // namespace
}  // namespace zvit
