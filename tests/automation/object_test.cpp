#include "automation/object.h"
#include "automation/server_object.h"
#include "automation/server_registry.h"

#include <gtest/gtest.h>

#include <memory>

namespace zvit::automation {
namespace {

const platform::RegionalSettings kRegional{',', " ", "dd.MM.yyyy"};

// A small in-process server with one member of each kind.
class Calculator : public ServerObject<Calculator> {
public:
    static std::span<const Member<Calculator>> Members() {
        static const Member<Calculator> members[] = {
            {"Add", 2, 2, &Calculator::Add},           {"Increment", 1, 1, &Calculator::Increment},
            {"Describe", 1, 3, &Calculator::Describe}, {"Memory", 0, 0, &Calculator::Memory, &Calculator::SetMemory},
            {"Fail", 0, 0, &Calculator::Fail},
        };
        return members;
    }

private:
    Variant Add(const Arguments& arguments) {
        return arguments[0].ToDouble(kRegional) + arguments[1].ToDouble(kRegional);
    }
    // Changes its argument: the caller sees it only when it passed a reference.
    Variant Increment(const Arguments& arguments) {
        arguments.At(0).Assign(arguments[0].AsInteger() + 1);
        return {};
    }
    // Says which of its arguments were given.
    Variant Describe(const Arguments& arguments) {
        std::string given;
        for (std::size_t i = 0; i < 3; ++i) given += arguments.Given(i) ? '+' : '-';
        return given;
    }
    Variant Memory(const Arguments&) { return memory_; }
    void SetMemory(const Variant& value) { memory_ = value; }
    Variant Fail(const Arguments&) { throw AutomationError("The calculator is out of order"); }

    Variant memory_;
};

Object NewCalculator() { return Object(std::make_shared<Calculator>()); }

std::string ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const UserError& error) {
        return error.what();
    }
    return "no error";
}

TEST(Object, ArgumentsByValueReachTheServerAndStayUnchanged) {
    const Object calculator = NewCalculator();
    EXPECT_DOUBLE_EQ(calculator.Call("Add", {2, "0,5"}).AsDouble(), 2.5);

    Variant counter = 41;
    calculator.Call("Increment", {counter});
    EXPECT_EQ(counter.AsInteger(), 41);
}

TEST(Object, ArgumentsByReferenceCarryTheServersChangeBack) {
    const Object calculator = NewCalculator();
    Variant counter = 41;
    calculator.Call("Increment", {ByRef(counter)});
    EXPECT_EQ(counter.AsInteger(), 42);
}

TEST(Object, AMissingArgumentIsMarkedAndCountsAsPassed) {
    const Object calculator = NewCalculator();
    EXPECT_EQ(calculator.Call("Describe", {1}).AsText(), "+--");
    EXPECT_EQ(calculator.Call("Describe", {1, Variant::Missing(), "x"}).AsText(), "+-+");
}

TEST(Object, PropertiesAreReadAndWrittenByName) {
    const Object calculator = NewCalculator();
    calculator.Put("Memory", 7.5);
    EXPECT_DOUBLE_EQ(calculator.Get("Memory").AsDouble(), 7.5);
    Variant remembered = "by reference";
    calculator.Put("memory", ByRef(remembered));
    EXPECT_EQ(calculator.Get("MEMORY").AsText(), "by reference");
}

TEST(Object, NamesAreFoundWithoutRegardToCase) {
    EXPECT_DOUBLE_EQ(NewCalculator().Call("aDD", {1, 2}).AsDouble(), 3.0);
}

TEST(Object, WrongCallsFailWithTextsThatNameTheMember) {
    const Object calculator = NewCalculator();
    EXPECT_EQ(ErrorOf([&] {
                  calculator.Call("Multiply", {1, 2});
              }),
              "Method 'Multiply' not supported by automation object");
    EXPECT_EQ(ErrorOf([&] { calculator.Call("Add", {1}); }), "Invalid number of parameters: 'Add' takes 2, not 1");
    EXPECT_EQ(ErrorOf([&] {
                  calculator.Call("Describe", {1, 2, 3, 4});
              }),
              "Invalid number of parameters: 'Describe' takes 1 to 3, not 4");
    EXPECT_EQ(ErrorOf([&] { calculator.Put("Add", 1); }), "Member 'Add' cannot be assigned");
    EXPECT_EQ(ErrorOf([&] { Object().Call("Add", {1, 2}); }), "Object required");
}

TEST(Object, AServerErrorCarriesTheServersText) {
    EXPECT_EQ(ErrorOf([] { NewCalculator().Call("Fail"); }), "The calculator is out of order");
}

TEST(CreateObject, FindsARegisteredServerWithoutRegardToCase) {
    RegisterServer("Test.Calculator", NewCalculator);
    EXPECT_DOUBLE_EQ(CreateObject("test.CALCULATOR").Call("Add", {1, 1}).AsDouble(), 2.0);
    EXPECT_EQ(ErrorOf([] { CreateObject("Test.Abacus"); }), "Invalid class string: Test.Abacus");
}

TEST(CreateObject, AServerThatCannotServeFailsWithItsText) {
    RegisterServer("Test.Unavailable", []() -> Object { throw AutomationError("The server is not running"); });
    EXPECT_EQ(ErrorOf([] { CreateObject("Test.Unavailable"); }), "The server is not running");
}

}  // namespace
}  // namespace zvit::automation
