#pragma once
// The analysis the options screen chooses, as the record holds it: the
// chart (ChartType "F" loan/savings chart, "P" accelerated chart, "A"
// amortize schedule) and the output (OutputDevice "S" screen, "P" printer).
// The letters are compared and set here only.

#include <array>
#include <optional>
#include <string_view>

#include "core/loan_record.h"

namespace amortix {

enum class ChartKind {
  LoanSavings,  // "F": the loan chart and the savings chart
  Accelerated,  // "P"
  Schedule,     // "A": the amortize schedule
};

enum class OutputKind {
  Screen,   // "S"
  Printer,  // "P"
};

// Every code, in the options screen's order.
inline constexpr std::array<std::string_view, 3> kChartCodes = {"F", "P", "A"};
inline constexpr std::array<std::string_view, 2> kOutputCodes = {"S", "P"};

std::string_view ChartCode(ChartKind kind);
std::string_view OutputCode(OutputKind kind);
// The kind a code names exactly; none for any other text (empty included).
std::optional<ChartKind> ChartKindNamed(std::string_view code);
std::optional<OutputKind> OutputKindNamed(std::string_view code);

// The record's chart; empty or any other text is the loan/savings chart.
ChartKind ChartKindOf(const LoanRecord& loan);
// OutputDevice "P"; empty or any other text is not the printer.
bool IsPrinterOutput(const LoanRecord& loan);
void SetChart(LoanRecord& loan, ChartKind kind);
void SetOutput(LoanRecord& loan, OutputKind kind);

// The options screen's Space: loan/savings, accelerated, schedule, and round
// again; screen and printer in turn.
ChartKind NextChartKind(ChartKind kind);
OutputKind NextOutputKind(OutputKind kind);

}  // namespace amortix
