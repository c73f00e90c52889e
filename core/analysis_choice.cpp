/*
 * Converts the chart and output choices between their enum kinds and the letters held in the loan
 * record. Reading compares with the same functions that supply the letters for writing, so the two
 * directions stay in step. Unknown text names no kind; the record-level readers then turn that
 * into a default.
 */
#include "core/analysis_choice.h"

#include <string>

namespace amortix {

std::string_view ChartCode(ChartKind kind) {
  switch (kind) {
    case ChartKind::LoanSavings:
      // Leaves the switch for the final return, so a value outside the enum also gets "F".
      break;
    case ChartKind::Accelerated:
      return kChartCodes[1];
    case ChartKind::Schedule:
      return kChartCodes[2];
  }
  return kChartCodes[0];
}

std::string_view OutputCode(OutputKind kind) { return kind == OutputKind::Printer ? kOutputCodes[1] : kOutputCodes[0]; }

std::optional<ChartKind> ChartKindNamed(std::string_view code) {
  for (ChartKind kind : {ChartKind::LoanSavings, ChartKind::Accelerated, ChartKind::Schedule}) {
    if (code == ChartCode(kind)) return kind;
  }
  return std::nullopt;
}

std::optional<OutputKind> OutputKindNamed(std::string_view code) {
  for (OutputKind kind : {OutputKind::Screen, OutputKind::Printer}) {
    if (code == OutputCode(kind)) return kind;
  }
  return std::nullopt;
}

ChartKind ChartKindOf(const LoanRecord& loan) {
  // The default applies to the answer only: an unknown ChartType stays in the record until
  // SetChart overwrites it.
  return ChartKindNamed(loan.ChartType).value_or(ChartKind::LoanSavings);
}

// An empty optional compares unequal to Printer, so unknown text gives false and needs no check of
// its own.
bool IsPrinterOutput(const LoanRecord& loan) { return OutputKindNamed(loan.OutputDevice) == OutputKind::Printer; }

void SetChart(LoanRecord& loan, ChartKind kind) { loan.ChartType = std::string(ChartCode(kind)); }
void SetOutput(LoanRecord& loan, OutputKind kind) { loan.OutputDevice = std::string(OutputCode(kind)); }

ChartKind NextChartKind(ChartKind kind) {
  switch (kind) {
    case ChartKind::LoanSavings:
      return ChartKind::Accelerated;
    case ChartKind::Accelerated:
      return ChartKind::Schedule;
    case ChartKind::Schedule:
      break;
  }
  return ChartKind::LoanSavings;
}

OutputKind NextOutputKind(OutputKind kind) {
  return kind == OutputKind::Screen ? OutputKind::Printer : OutputKind::Screen;
}

}  // namespace amortix
