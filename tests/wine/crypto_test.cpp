#include "core/firm_settings.h"
#include "platform/crypto.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace zvit {
namespace {

// The vectors the portable RC4 is tested on: what the companion tool wrote
// on Windows, and the demo folder's passwords.
struct Vector {
    const char* stored;
    const char* phrase;
    std::uint32_t algorithm;
    const char* password;
};

constexpr const char* kPhrase = "abcdefghijklmnopqrstuv";
constexpr const char* kDemoPhrase = "demokeyphraseforzvitua";

constexpr Vector kVectors[] = {
    {"4EB9BCD229952202F100BA8D", kPhrase, platform::kCalgRc4, "password123"},
    {"4eb9bcd229952202f100ba8d", kPhrase, platform::kCalgRc4, "password123"},
    {"4EB9BCD229952202F100BA8DF", kPhrase, platform::kCalgRc4, "password123"},  // odd last digit ignored
    {"zzB9", kPhrase, platform::kCalgRc4, "p"},  // a pair that is no number is a blank byte
    {"", kPhrase, platform::kCalgRc4, ""},
    {"5C97526134C6C60B0930B8343F", kDemoPhrase, platform::kCalgRc4, "svitanok2026"},
    {"5C8F4B642FD485140371FB", kDemoPhrase, platform::kCalgRc4, "kolos-pass"},
    {"5CD5472533C2CB160776", kDemoPhrase, platform::kCalgRc4, "1c-secret"},
    {"41424344", kPhrase, 0, "ABCD"},  // no such algorithm: the bytes as read
};

TEST(CryptoApi, DecryptTextGivesThePortableResults) {
    for (const Vector& vector : kVectors) {
        EXPECT_EQ(DecryptText(vector.stored, vector.phrase, vector.algorithm), vector.password)
            << vector.stored << " under " << vector.phrase;
    }
}

TEST(CryptoApi, EncryptionIsTheInverseOverEveryByteValue) {
    platform::Bytes all(256);
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<std::uint8_t>(i);
    const auto scrambled = platform::EncryptWithPhrase(all, kDemoPhrase, platform::kCalgRc4);
    ASSERT_TRUE(scrambled.has_value());
    EXPECT_NE(*scrambled, all);
    EXPECT_EQ(platform::DecryptWithPhrase(*scrambled, kDemoPhrase, platform::kCalgRc4), all);
}

}  // namespace
}  // namespace zvit
