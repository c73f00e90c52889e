/*
 * Maps printer kinds to their codes and back; the reverse lookup searches PrinterCode itself, so
 * the two directions cannot disagree.
 */
#include "core/printer_kind.h"

namespace amortix {

std::string_view PrinterCode(PrinterKind kind) {
  // With no default label, compilers that check enum switches can warn when a new kind lacks a
  // case.
  switch (kind) {
    case PrinterKind::GraphicsI:
      return kPrinterCodes[0];
    case PrinterKind::GraphicsII:
      return kPrinterCodes[1];
    case PrinterKind::LetterQuality:
      break;
  }
  return kPrinterCodes[2];
}

std::optional<PrinterKind> PrinterKindNamed(std::string_view code) {
  for (PrinterKind kind : {PrinterKind::GraphicsI, PrinterKind::GraphicsII, PrinterKind::LetterQuality}) {
    if (code == PrinterCode(kind)) return kind;
  }
  return std::nullopt;
}

PrinterKind PrinterKindOf(const LoanRecord& loan) {
  return PrinterKindNamed(loan.PrinterType).value_or(PrinterKind::LetterQuality);
}

PrinterKind NextPrinterKind(PrinterKind kind) {
  switch (kind) {
    case PrinterKind::GraphicsI:
      return PrinterKind::GraphicsII;
    case PrinterKind::GraphicsII:
      return PrinterKind::LetterQuality;
    case PrinterKind::LetterQuality:
      break;
  }
  // LetterQuality breaks out to here, which closes the cycle.
  return PrinterKind::GraphicsI;
}

}  // namespace amortix
