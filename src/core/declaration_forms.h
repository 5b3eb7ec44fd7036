#pragma once

#include <string>

namespace zvit {

// A version of the declaration form in M.E.Doc with its land appendix: the
// digits of both form codes, which the firm's prefix ("F" or "J") precedes.
struct DeclarationForm {
    const char* declaration;
    const char* appendix;

    std::string DeclarationCode(const std::string& prefix) const { return prefix + declaration; }
    std::string AppendixCode(const std::string& prefix) const { return prefix + appendix; }
};

// The version the consolidated report was first made for.
inline constexpr DeclarationForm kEarlierDeclarationForm{"0103803", "0138103"};
// The version the transfer makes.
inline constexpr DeclarationForm kTransferDeclarationForm{"0103805", "0138105"};
// Both, in the order the declarations list shows them.
inline constexpr DeclarationForm kDeclarationForms[] = {kEarlierDeclarationForm, kTransferDeclarationForm};

}  // namespace zvit
