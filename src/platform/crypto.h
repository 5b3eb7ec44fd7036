#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zvit::platform {

using Bytes = std::vector<std::uint8_t>;

// Derives a key of the given CryptoAPI algorithm from the SHA-1 hash of the
// phrase, as the default PROV_RSA_FULL provider does, and decrypts the data
// as one final block. Nothing when the decryption fails.
std::optional<Bytes> DecryptWithPhrase(const Bytes& data, const std::string& phrase, std::uint32_t algorithmId);

// The inverse, used only to prepare demo and test data.
std::optional<Bytes> EncryptWithPhrase(const Bytes& data, const std::string& phrase, std::uint32_t algorithmId);

constexpr std::uint32_t kCalgRc4 = 0x00006801;

}  // namespace zvit::platform
