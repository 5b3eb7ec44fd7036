#pragma once

#include "core/land_register.h"
#include "platform/regional_settings.h"

#include <QString>

namespace zvit::app {

// What is said under a category's grid of its area: the sum the declaration
// states (ReadCategoryArea), with the regional separators, and the plots
// whose area is no number and so is left out of it.
struct CategoryAreaNote {
    QString text;  // empty for a category without plots
    bool whole;    // every plot's area is in the sum
};

CategoryAreaNote NoteOfCategoryArea(const TRillya& plots, const platform::RegionalSettings& regional);

}  // namespace zvit::app
