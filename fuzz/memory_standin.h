#pragma once

#include "medoc/standin/store.h"
#include "platform/regional_settings.h"

#include <memory>

namespace zvit::fuzz {

// The firm the fuzz targets' stand-in M.E.Doc holds.
inline constexpr const char* kStandinFirm = "32145678";

// Serves a fresh stand-in M.E.Doc over a store in memory that holds the
// firm, so that a target touches no file; its store.
std::shared_ptr<medoc::standin::Store> ServeStandinInMemory(const platform::RegionalSettings& regional);

}  // namespace zvit::fuzz
