#pragma once

#include "automation/ole_date.h"
#include "platform/regional_settings.h"

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

namespace zvit::automation {

class Dispatchable;
class Object;

enum class VariantType { Empty, Null, Boolean, Int1, Int2, Int4, Double, Text, Date, Object, Missing };

// A late-bound automation value. Texts are UTF-8 inside the program; the
// Windows boundary turns them into OLE strings.
class Variant {
public:
    Variant() = default;
    Variant(bool value) : value_(value) {}
    Variant(std::int8_t value) : value_(value) {}
    Variant(std::int16_t value) : value_(value) {}
    Variant(std::int32_t value) : value_(value) {}
    Variant(double value) : value_(value) {}
    Variant(const char* text) : value_(std::string(text)) {}
    Variant(std::string text) : value_(std::move(text)) {}
    Variant(Date date) : value_(date) {}
    Variant(const Object& object);

    static Variant Null();
    // The marker of an argument left out of a call.
    static Variant Missing();

    VariantType Type() const { return static_cast<VariantType>(value_.index()); }
    bool IsNumber() const;

    // The typed content; each is valid only for its own type, except that
    // AsObject throws ConversionError for a value that is no object.
    bool AsBool() const { return std::get<bool>(value_); }
    std::int32_t AsInteger() const;  // any of the three integer types
    double AsDouble() const { return std::get<double>(value_); }
    const std::string& AsText() const { return std::get<std::string>(value_); }
    Date AsDate() const { return std::get<Date>(value_); }
    Object AsObject() const;

    // The standard conversions of automation clients. Empty and Null read as
    // "", 0 and false; a value that cannot be converted throws ConversionError.
    // To text: a number in decimal with the regional separator, a boolean as
    // "True" or "False", a date in the short date format, followed by the
    // time when it has one.
    std::string ToText(const platform::RegionalSettings& regional) const;
    // A text must be a number written with the regional decimal separator.
    double ToDouble(const platform::RegionalSettings& regional) const;
    // A text must be "True", "False" (any case) or a number; non-zero is true.
    bool ToBool(const platform::RegionalSettings& regional) const;

private:
    struct NullTag {
        friend bool operator==(NullTag, NullTag) = default;
    };
    struct MissingTag {
        friend bool operator==(MissingTag, MissingTag) = default;
    };

    // The order of the alternatives is that of VariantType.
    std::variant<std::monostate, NullTag, bool, std::int8_t, std::int16_t, std::int32_t, double, std::string, Date,
                 std::shared_ptr<Dispatchable>, MissingTag>
        value_;
};

// Automation variant equality: two texts compare character for character; a
// text and a number (a boolean, a date) compare as numbers, the text read as
// ToDouble reads it; Empty equals "" and 0; Null equals only Null; objects
// are equal when they are the same object.
bool VariantEquals(const Variant& left, const Variant& right, const platform::RegionalSettings& regional);

// The name of a variant type as conversion errors write it ("String", "Double").
const char* VariantTypeName(VariantType type);

}  // namespace zvit::automation
