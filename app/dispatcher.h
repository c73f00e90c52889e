#pragma once
// Start-up and the state-code dispatcher: modules run until they leave a
// StateCode and return; the dispatcher enters the module the code names.

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "core/app.h"

namespace amortix {

enum class Route {
  Info,
  Calculator,
  Options,
  SaveSettingsThenMenu,
  Menu,
  // a report request
  PrintLoanSavings,
  PrintAccelerated,
  PrintSchedule,
  Monitor,
};

struct DispatchRow {
  std::string_view code;
  Route route;
};
// The dispatcher's table in the order of comparison.
std::span<const DispatchRow> DispatchTable();

// The dispatcher's table, compared whole and in order; anything else is a
// report request routed by ChartType and OutputDevice.
Route RouteFor(const LoanRecord& loan);

// Before any analysis: the user's extras at the top of the printed savings
// ladders, and the report pictures.
void PrepareReport(LoanRecord& loan);
// The printed report of a report request `route` (PrintAccelerated,
// PrintSchedule, otherwise the loan/savings report). Printer failures are
// thrown to the caller.
void PrintReport(App& app, Route route);

// Clears the screen, takes the cursor lines from the equipment byte and
// loads the settings.
void StartUp(App& app);
// One pass of the loop: enters the module the StateCode names.
void DispatchOnce(App& app);
// Start-up, then MENU with an empty StateCode, then the loop until Exit.
void RunProgram(App& app);
// Start-up, then `open` opens a loan in the record as the Open list does
// (formats/loan_file.h OpenLoanFile), and the program goes on from the code it
// leaves.
void RunProgramWithLoan(App& app, const std::function<void(LoanRecord&)>& open);

}  // namespace amortix
