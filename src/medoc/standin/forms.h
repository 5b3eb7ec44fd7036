#pragma once

#include "automation/case_insensitive.h"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zvit::medoc::standin {

// The fields of one data set, in their order. The description says where
// it belongs ("data set TAB1 of form J0103805") in errors.
class DataSetSchema {
public:
    DataSetSchema(std::string name, std::string description, std::vector<std::string> fields, bool singleRecord);

    const std::string& Name() const { return name_; }
    const std::vector<std::string>& Fields() const { return fields_; }
    // MAIN holds at most one record.
    bool SingleRecord() const { return singleRecord_; }

    // The position of a field, found without regard to case; an unknown
    // name is an error that names it.
    std::size_t IndexOf(std::string_view field) const;

private:
    std::string name_;
    std::string description_;
    std::vector<std::string> fields_;
    automation::CaseInsensitiveMap<std::size_t> index_;
    bool singleRecord_;
};

inline constexpr std::size_t kTableCount = 5;
inline constexpr std::size_t kDataSetCount = kTableCount + 1;  // MAIN, then TAB1 … TAB5

// A form that the stand-in knows: its code and its data sets MAIN, TAB1 … TAB5.
struct FormDefinition {
    std::string code;
    std::array<std::shared_ptr<const DataSetSchema>, kDataSetCount> dataSets;
};

// The form of exactly that code; an unknown code is an error that names it.
const FormDefinition& FindForm(const std::string& code);

// The data set number of a name: 0 for "MAIN", n for "TABn" (any case);
// nothing for any other name.
std::optional<std::size_t> DataSetNumber(std::string_view name);

std::string DataSetName(std::size_t number);

}  // namespace zvit::medoc::standin
