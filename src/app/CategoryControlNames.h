#pragma once

#include "core/land_register.h"

#include <QString>

#include <array>

namespace zvit::app {

// The object names of a land category's controls begin with its stem, in
// category order: "arableGrid", "waterFundRate" …
inline constexpr std::array<const char*, kCategoryCount> kCategoryNameStems = {"arable", "hayfields", "pastures",
                                                                               "perennialPlantings", "waterFund"};

inline QString CategoryControlName(std::size_t k, const char* control) {
    return QString::fromLatin1(kCategoryNameStems[k]) + QString::fromLatin1(control);
}

}  // namespace zvit::app
