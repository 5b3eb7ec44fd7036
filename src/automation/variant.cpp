#include "automation/variant.h"

#include "automation/case_insensitive.h"
#include "automation/object.h"
#include "core/errors.h"
#include "core/text_helpers.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <optional>

namespace zvit::automation {
namespace {

[[noreturn]] void ThrowCannotConvert(VariantType from, const char* to) {
    throw ConversionError(std::string("Could not convert variant of type (") + VariantTypeName(from) + ") into type (" +
                          to + ")");
}

std::string_view TrimmedBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// A number as the regional settings write it: sign, digits, the decimal
// separator, an exponent; blanks around it are allowed.
std::optional<double> ParseRegionalNumber(std::string_view text, char decimalSeparator) {
    text = TrimmedBlanks(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.find_first_of("0123456789") == std::string_view::npos) return std::nullopt;
    std::string plain;
    for (const char c : text) {
        if (c == decimalSeparator) {
            plain += '.';
        } else if (c == '.' || (std::isalpha(static_cast<unsigned char>(c)) && c != 'e' && c != 'E')) {
            return std::nullopt;  // a foreign separator, or what from_chars would read as inf or nan
        } else {
            plain += c;
        }
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error != std::errc() || end != plain.data() + plain.size()) return std::nullopt;
    return value;
}

std::string TimeText(const CalendarDateTime& moment) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", moment.hour, moment.minute, moment.second);
    return text;
}

}  // namespace

Variant::Variant(const Object& object) : value_(object.Target()) {}

Variant Variant::Null() {
    Variant value;
    value.value_ = NullTag{};
    return value;
}

Variant Variant::Missing() {
    Variant value;
    value.value_ = MissingTag{};
    return value;
}

bool Variant::IsNumber() const {
    const VariantType type = Type();
    return type == VariantType::Int1 || type == VariantType::Int2 || type == VariantType::Int4 ||
           type == VariantType::Double;
}

std::int32_t Variant::AsInteger() const {
    switch (Type()) {
        case VariantType::Int1: return std::get<std::int8_t>(value_);
        case VariantType::Int2: return std::get<std::int16_t>(value_);
        default: return std::get<std::int32_t>(value_);
    }
}

Object Variant::AsObject() const {
    if (Type() != VariantType::Object) ThrowCannotConvert(Type(), "Dispatch");
    return Object(std::get<std::shared_ptr<Dispatchable>>(value_));
}

std::string Variant::ToText(const platform::RegionalSettings& regional) const {
    switch (Type()) {
        case VariantType::Empty:
        case VariantType::Null: return {};
        case VariantType::Boolean: return AsBool() ? "True" : "False";
        case VariantType::Int1:
        case VariantType::Int2:
        case VariantType::Int4: return std::to_string(AsInteger());
        case VariantType::Double: return FloatToText(AsDouble(), regional.decimalSeparator);
        case VariantType::Text: return AsText();
        case VariantType::Date: {
            const CalendarDateTime moment = CalendarFromDate(AsDate());
            std::string text = FormatShortDate(moment, regional.shortDateFormat);
            if (moment.hour != 0 || moment.minute != 0 || moment.second != 0) text += " " + TimeText(moment);
            return text;
        }
        default: ThrowCannotConvert(Type(), "String");
    }
}

double Variant::ToDouble(const platform::RegionalSettings& regional) const {
    switch (Type()) {
        case VariantType::Empty:
        case VariantType::Null: return 0.0;
        case VariantType::Boolean: return AsBool() ? -1.0 : 0.0;  // VARIANT_TRUE is -1
        case VariantType::Int1:
        case VariantType::Int2:
        case VariantType::Int4: return AsInteger();
        case VariantType::Double: return AsDouble();
        case VariantType::Date: return AsDate().serial;
        case VariantType::Text:
            if (const auto number = ParseRegionalNumber(AsText(), regional.decimalSeparator)) return *number;
            [[fallthrough]];
        default: ThrowCannotConvert(Type(), "Double");
    }
}

bool Variant::ToBool(const platform::RegionalSettings& regional) const {
    switch (Type()) {
        case VariantType::Boolean: return AsBool();
        case VariantType::Text: {
            const std::string_view text = TrimmedBlanks(AsText());
            if (EqualsIgnoringCase(text, "true")) return true;
            if (EqualsIgnoringCase(text, "false")) return false;
            if (const auto number = ParseRegionalNumber(text, regional.decimalSeparator)) return *number != 0.0;
            ThrowCannotConvert(Type(), "Boolean");
        }
        case VariantType::Object:
        case VariantType::Missing: ThrowCannotConvert(Type(), "Boolean");
        default: return ToDouble(regional) != 0.0;
    }
}

bool VariantEquals(const Variant& left, const Variant& right, const platform::RegionalSettings& regional) {
    const VariantType leftType = left.Type();
    const VariantType rightType = right.Type();
    const auto either = [&](VariantType type) { return leftType == type || rightType == type; };

    if (either(VariantType::Object)) {
        return leftType == rightType && left.AsObject().Target() == right.AsObject().Target();
    }
    if (either(VariantType::Missing) || either(VariantType::Null)) return leftType == rightType;
    if (leftType == VariantType::Text && rightType == VariantType::Text) return left.AsText() == right.AsText();
    if (either(VariantType::Text) && either(VariantType::Empty)) {
        return (leftType == VariantType::Text ? left : right).AsText().empty();
    }
    return left.ToDouble(regional) == right.ToDouble(regional);
}

const char* VariantTypeName(VariantType type) {
    switch (type) {
        case VariantType::Empty: return "Empty";
        case VariantType::Null: return "Null";
        case VariantType::Boolean: return "Boolean";
        case VariantType::Int1: return "ShortInt";
        case VariantType::Int2: return "SmallInt";
        case VariantType::Int4: return "Integer";
        case VariantType::Double: return "Double";
        case VariantType::Text: return "String";
        case VariantType::Date: return "Date";
        case VariantType::Object: return "Dispatch";
        case VariantType::Missing: return "Error";
    }
    return "Unknown";
}

}  // namespace zvit::automation
