/*
 * Makes and checks salted password hashes with OpenSSL. Both directions go through Derive, and the
 * salt and iteration count travel with each hash so that a check can repeat the same derivation.
 */
#include "medoc/standin/password_hash.h"

#include "core/errors.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace zvit::medoc::standin {
namespace {

// Applies to new hashes only: a check uses the count stored with the hash, so changing this leaves
// existing passwords valid. Changing kHashSize would not, since MatchesPassword demands that exact
// length.
constexpr int kIterations = 100000;
constexpr int kSaltSize = 16;
constexpr int kHashSize = 32;

std::string Derive(const std::string& password, const std::string& salt, int iterations) {
    std::string hash(kHashSize, '\0');
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          iterations, EVP_sha256(), kHashSize, reinterpret_cast<unsigned char*>(hash.data())) != 1) {
        throw UserError("Cannot hash the password");
    }
    return hash;
}

}  // namespace

PasswordHash HashPassword(const std::string& password) {
    std::string salt(kSaltSize, '\0');
    // A fresh random salt gives the same password a different hash each time, so two hashes cannot
    // be compared to find equal passwords.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), kSaltSize) != 1) {
        throw UserError("Cannot make a salt for the password");
    }
    return {salt, Derive(password, salt, kIterations), kIterations};
}

bool MatchesPassword(const std::string& password, const PasswordHash& stored) {
    // A default PasswordHash, with 0 iterations, matches no password. The length must be checked
    // here because the comparison below reads kHashSize bytes from both sides.
    if (stored.iterations <= 0 || stored.hash.size() != kHashSize) return false;
    const std::string hash = Derive(password, stored.salt, stored.iterations);
    return CRYPTO_memcmp(hash.data(), stored.hash.data(), kHashSize) == 0;
}

}  // namespace zvit::medoc::standin
