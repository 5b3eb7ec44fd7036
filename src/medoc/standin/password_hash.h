#pragma once

#include <string>

namespace zvit::medoc::standin {

// A password kept only as a salted slow hash (PBKDF2-HMAC-SHA256).
struct PasswordHash {
    std::string salt;  // bytes
    std::string hash;  // bytes
    int iterations = 0;
};

PasswordHash HashPassword(const std::string& password);

// Compares in constant time.
bool MatchesPassword(const std::string& password, const PasswordHash& stored);

}  // namespace zvit::medoc::standin
