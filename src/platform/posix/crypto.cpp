#include "platform/crypto.h"

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <memory>

namespace zvit::platform {
namespace {

// The default PROV_RSA_FULL provider derives a 128-bit RC4 key without salt
// from a SHA-1 hash: the key is the first 16 bytes of the digest.
constexpr int kRc4KeyBytes = 16;

struct LegacyLibrary {
    OSSL_LIB_CTX* context = OSSL_LIB_CTX_new();
    OSSL_PROVIDER* legacy = context ? OSSL_PROVIDER_load(context, "legacy") : nullptr;
    EVP_CIPHER* rc4 = legacy ? EVP_CIPHER_fetch(context, "RC4", nullptr) : nullptr;
    ~LegacyLibrary() {
        EVP_CIPHER_free(rc4);
        if (legacy) OSSL_PROVIDER_unload(legacy);
        OSSL_LIB_CTX_free(context);
    }
};

// RC4 lives in OpenSSL's legacy provider; it is loaded into a library context
// of our own so that the rest of the process keeps the default providers.
const EVP_CIPHER* Rc4Cipher() {
    static const LegacyLibrary library;
    return library.rc4;
}

std::optional<Bytes> Rc4WithPhrase(const Bytes& data, const std::string& phrase, std::uint32_t algorithmId,
                                   bool encrypt) {
    const EVP_CIPHER* cipher = Rc4Cipher();
    if (algorithmId != kCalgRc4 || cipher == nullptr) return std::nullopt;

    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    if (EVP_Digest(phrase.data(), phrase.size(), digest, &digestLength, EVP_sha1(), nullptr) != 1) {
        return std::nullopt;
    }

    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  &EVP_CIPHER_CTX_free);
    const int direction = encrypt ? 1 : 0;
    if (!context || EVP_CipherInit_ex2(context.get(), cipher, nullptr, nullptr, direction, nullptr) != 1 ||
        EVP_CIPHER_CTX_set_key_length(context.get(), kRc4KeyBytes) != 1 ||
        EVP_CipherInit_ex2(context.get(), nullptr, digest, nullptr, direction, nullptr) != 1) {
        return std::nullopt;
    }

    Bytes out(data.size() + EVP_MAX_BLOCK_LENGTH);
    int written = 0;
    int finalWritten = 0;
    if (EVP_CipherUpdate(context.get(), out.data(), &written, data.data(), static_cast<int>(data.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), out.data() + written, &finalWritten) != 1) {
        return std::nullopt;
    }
    out.resize(static_cast<std::size_t>(written + finalWritten));
    return out;
}

}  // namespace

std::optional<Bytes> DecryptWithPhrase(const Bytes& data, const std::string& phrase, std::uint32_t algorithmId) {
    return Rc4WithPhrase(data, phrase, algorithmId, false);
}

std::optional<Bytes> EncryptWithPhrase(const Bytes& data, const std::string& phrase, std::uint32_t algorithmId) {
    return Rc4WithPhrase(data, phrase, algorithmId, true);
}

}  // namespace zvit::platform
