#include "filing/document_head.h"

#include <string_view>

namespace zvit::filing {
namespace {

// Digits in at least `width` places, zeros in front.
std::string Padded(std::string_view digits, std::size_t width) {
    return digits.size() < width ? std::string(width - digits.size(), '0') + std::string(digits) : std::string(digits);
}

std::string Digits(int number, std::size_t width) { return Padded(std::to_string(number), width); }

constexpr std::size_t kNameLength = 43;  // before ".xml"

}  // namespace

bool IsDeclarationFileOf(std::string_view fileName, const std::string& taxCode, int year) {
    if (fileName.size() != kNameLength + 4) return false;
    const std::string_view extension = fileName.substr(kNameLength);
    if (extension != ".xml" && extension != ".XML") return false;
    const std::string_view subtype = fileName.substr(17, 3);
    return fileName.substr(4, 10) == Padded(taxCode, 10) && fileName.substr(14, 3) == "J01" &&
           (subtype == "038" || subtype == "381" || subtype == "383") && fileName.substr(32, 3) == "512" &&
           fileName.substr(35, 4) == Digits(year, 4);
}

std::string TaxOfficeFileName(const DocumentHead& head) {
    return Digits(head.regionCode, 2) + Digits(head.districtCode, 2) + Padded(head.taxCode, 10) + head.document +
           head.subtype + Digits(head.version, 2) + Digits(head.state, 1) + Digits(head.type, 2) +
           Digits(head.count, 7) + Digits(head.periodType, 1) + Digits(head.periodMonth, 2) + Digits(head.year, 4) +
           Digits(head.taxOfficeCode, 4) + ".xml";
}

}  // namespace zvit::filing
