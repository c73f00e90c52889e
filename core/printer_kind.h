#pragma once
// The three kinds of printer and their codes, as PrinterType, the settings
// file and the command line hold them: "I" takes ESC "L" bit-image graphics,
// "II" PCL raster graphics, "L" (letter quality) characters only.

#include <array>
#include <optional>
#include <string_view>

#include "core/loan_record.h"

namespace amortix {

enum class PrinterKind {
  LetterQuality,  // "L": the ratio bar in "P" and "-"
  GraphicsI,      // "I": ESC "L" bit-image graphics
  GraphicsII,     // "II": PCL raster graphics
};

// Every code, in the customize menu's order.
inline constexpr std::array<std::string_view, 3> kPrinterCodes = {"I", "II", "L"};

std::string_view PrinterCode(PrinterKind kind);
// The kind a code names exactly; none for any other text.
std::optional<PrinterKind> PrinterKindNamed(std::string_view code);
// The kind of the record's PrinterType; any other text prints letter quality.
PrinterKind PrinterKindOf(const LoanRecord& loan);
// The customize menu's Space: Graphics I, Graphics II, Letter Quality, and
// round again.
PrinterKind NextPrinterKind(PrinterKind kind);

}  // namespace amortix
