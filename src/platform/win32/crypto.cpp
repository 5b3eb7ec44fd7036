#include "platform/crypto.h"

#include <windows.h>
#include <wincrypt.h>

namespace zvit::platform {
namespace {

// The calls of the companion tool that scrambles the passwords: the default
// PROV_RSA_FULL provider, a key derived from the SHA-1 hash of the phrase.
std::optional<Bytes> CryptWithPhrase(const Bytes& data, const std::string& phrase, std::uint32_t algorithmId,
                                     bool encrypt) {
    HCRYPTPROV provider = 0;
    if (!CryptAcquireContextA(&provider, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT)) return std::nullopt;

    std::optional<Bytes> result;
    HCRYPTHASH hash = 0;
    HCRYPTKEY key = 0;
    if (CryptCreateHash(provider, CALG_SHA1, 0, 0, &hash)) {
        const bool derived =
            CryptHashData(hash, reinterpret_cast<const BYTE*>(phrase.data()), static_cast<DWORD>(phrase.size()), 0) &&
            CryptDeriveKey(provider, static_cast<ALG_ID>(algorithmId), hash, 0, &key);
        CryptDestroyHash(hash);
        if (derived) {
            Bytes buffer = data;
            DWORD length = static_cast<DWORD>(buffer.size());
            const BOOL done =
                encrypt ? CryptEncrypt(key, 0, TRUE, 0, buffer.data(), &length, static_cast<DWORD>(buffer.size()))
                        : CryptDecrypt(key, 0, TRUE, 0, buffer.data(), &length);
            if (done) {
                buffer.resize(length);
                result = std::move(buffer);
            }
            CryptDestroyKey(key);
        }
    }
    CryptReleaseContext(provider, 0);
    return result;
}

}  // namespace

std::optional<Bytes> DecryptWithPhrase(const Bytes& data, const std::string& phrase, std::uint32_t algorithmId) {
    return CryptWithPhrase(data, phrase, algorithmId, false);
}

std::optional<Bytes> EncryptWithPhrase(const Bytes& data, const std::string& phrase, std::uint32_t algorithmId) {
    return CryptWithPhrase(data, phrase, algorithmId, true);
}

}  // namespace zvit::platform
