#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace zvit::automation {

// Member names, ProgIDs and field names are compared without regard to
// letter case, as automation servers do; they are ASCII.
bool EqualsIgnoringCase(std::string_view left, std::string_view right);

struct CaseInsensitiveHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const;
};

struct CaseInsensitiveEqual {
    using is_transparent = void;
    bool operator()(std::string_view left, std::string_view right) const { return EqualsIgnoringCase(left, right); }
};

template <typename Value>
using CaseInsensitiveMap = std::unordered_map<std::string, Value, CaseInsensitiveHash, CaseInsensitiveEqual>;

}  // namespace zvit::automation
