#pragma once

// What the program makes of a register, in every shape of the declaration:
// the register check, the preview's rows, the export read back.

#include "core/declaration_request.h"
#include "core/land_register.h"

#include <array>

namespace zvit::fuzz {

// Grouped or one row per plot, unit valuation or the plot's total value,
// clarifying or not.
extern const std::array<DeclarationOptions, 8> kEveryShape;

// The check and the preview's rows in the request's shape: a preview
// exactly when the check finds no problem, its numbers finite.
void CheckAndPreview(const LandRegister& plots, const DeclarationRequest& request);

// CheckAndPreview in every shape.
void CheckAndPreviewEveryShape(const LandRegister& plots, DeclarationRequest request);

// The preview of the request saved as a workbook and read back by the
// program's own reader: every number in it finite. Nothing for a register
// whose check stops the transfer.
void ExportAndReadBack(const LandRegister& plots, const DeclarationRequest& request);

}  // namespace zvit::fuzz
