#include "automation/object.h"
#include "automation/variant.h"

#include <gtest/gtest.h>

#include <memory>

namespace zvit::automation {
namespace {

platform::RegionalSettings Ukrainian() { return {',', "\xC2\xA0", "dd.MM.yyyy"}; }
platform::RegionalSettings American() { return {'.', ",", "M/d/yyyy"}; }

const Date kFirstOfDecember2024{45627.0};

TEST(VariantToText, NumbersDatesAndBooleansAsTheRegionalSettingsWriteThem) {
    struct Case {
        Variant value;
        const char* ukrainian;
        const char* american;
    };
    const Case cases[] = {
        {Variant(), "", ""},
        {Variant::Null(), "", ""},
        {true, "True", "True"},
        {std::int8_t{30}, "30", "30"},
        {std::int16_t{-7}, "-7", "-7"},
        {12345, "12345", "12345"},
        {2.5, "2,5", "2.5"},
        {1750.0, "1750", "1750"},
        {"рілля", "рілля", "рілля"},
        {kFirstOfDecember2024, "01.12.2024", "12/1/2024"},
        {Date{kFirstOfDecember2024.serial + 0.75}, "01.12.2024 18:00:00", "12/1/2024 18:00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.ToText(Ukrainian()), c.ukrainian);
        EXPECT_EQ(c.value.ToText(American()), c.american);
    }
}

TEST(VariantToDouble, TextsMustBeNumbersOfTheRegionalSettings) {
    EXPECT_DOUBLE_EQ(Variant("1,75").ToDouble(Ukrainian()), 1.75);
    EXPECT_DOUBLE_EQ(Variant(" -2,5e2 ").ToDouble(Ukrainian()), -250.0);
    EXPECT_DOUBLE_EQ(Variant("1.75").ToDouble(American()), 1.75);
    EXPECT_DOUBLE_EQ(Variant(true).ToDouble(Ukrainian()), -1.0);  // VARIANT_TRUE
    EXPECT_DOUBLE_EQ(Variant::Null().ToDouble(Ukrainian()), 0.0);
    EXPECT_DOUBLE_EQ(Variant(kFirstOfDecember2024).ToDouble(Ukrainian()), 45627.0);

    for (const char* text : {"", "1.75", "abc", "1,2,3", "inf", "nan", "1,5 га"}) {
        EXPECT_THROW(Variant(text).ToDouble(Ukrainian()), ConversionError) << text;
    }
    try {
        Variant("abc").ToDouble(Ukrainian());
        FAIL();
    } catch (const UserError& error) {
        EXPECT_STREQ(error.what(), "Could not convert variant of type (String) into type (Double)");
    }
}

TEST(VariantToBool, BooleansNumbersAndTheirTexts) {
    EXPECT_TRUE(Variant(true).ToBool(Ukrainian()));
    EXPECT_TRUE(Variant(-1).ToBool(Ukrainian()));
    EXPECT_FALSE(Variant(0.0).ToBool(Ukrainian()));
    EXPECT_FALSE(Variant().ToBool(Ukrainian()));
    EXPECT_TRUE(Variant("TRUE").ToBool(Ukrainian()));
    EXPECT_FALSE(Variant("false").ToBool(Ukrainian()));
    EXPECT_TRUE(Variant("0,5").ToBool(Ukrainian()));
    EXPECT_THROW(Variant("yes").ToBool(Ukrainian()), ConversionError);
    EXPECT_THROW(Variant(Object()).ToBool(Ukrainian()), ConversionError);
}

TEST(VariantEquals, ANumberComparesWithATextAsANumber) {
    struct Case {
        Variant left;
        Variant right;
        bool equal;
    };
    const Case cases[] = {
        {0, "0", true},  // a numeric STATUS against the texts "0" … "3"
        {std::int16_t{2}, "2", true},
        {3, "2", false},
        {2.0, "2", true},
        {2.5, "2,5", true},
        {"2,5", 2.5, true},
        {"abc", "abc", true},
        {"abc", "ABC", false},
        {"1", "1,0", false},  // two texts compare as texts
        {Variant(), "", true},
        {Variant(), 0, true},
        {Variant(), "0", false},
        {Variant::Null(), Variant::Null(), true},
        {Variant::Null(), "", false},
        {Variant::Null(), 0, false},
        {true, -1, true},
        {Date{45627.0}, 45627, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VariantEquals(c.left, c.right, Ukrainian()), c.equal)
            << c.left.ToText(Ukrainian()) << " / " << c.right.ToText(Ukrainian());
    }
}

TEST(VariantEquals, ATextThatIsNoNumberCannotBeComparedWithANumber) {
    EXPECT_THROW(VariantEquals(1, "one", Ukrainian()), ConversionError);
}

class Nothing : public Dispatchable {
public:
    Variant Invoke(std::string_view, InvokeKind, std::span<const Argument>) override { return {}; }
};

TEST(VariantEquals, ObjectsAreEqualWhenTheyAreTheSameObject) {
    const Object one(std::make_shared<Nothing>());
    const Object other(std::make_shared<Nothing>());
    EXPECT_TRUE(VariantEquals(one, one, Ukrainian()));
    EXPECT_FALSE(VariantEquals(one, other, Ukrainian()));
    EXPECT_FALSE(VariantEquals(one, Variant(), Ukrainian()));
}

TEST(VariantAsObject, AValueThatIsNoObjectIsAConversionError) {
    EXPECT_THROW(Variant(1).AsObject(), ConversionError);
    EXPECT_TRUE(Variant(Object()).AsObject().IsNothing());
}

}  // namespace
}  // namespace zvit::automation
