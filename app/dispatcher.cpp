/*
 * Runs the program as a loop over the StateCode of the loan record. RouteFor turns the code into a
 * Route, DispatchOnce enters that module, and the code the module leaves decides the next pass,
 * until exitRequested is set. A code outside the table is a report request, which goes on to the
 * options once the report is done. StartUp comes before the loop in both entry functions; they
 * differ in whether the menu or an opened loan supplies the first code.
 */
#include "app/dispatcher.h"

#include <array>
#include <string_view>

#include "calculator/balance_calculator.h"
#include "core/analysis_choice.h"
#include "core/error_trap.h"
#include "core/report_pictures.h"
#include "core/settings.h"
#include "core/state_codes.h"
#include "loan/info_screen.h"
#include "menu/main_menu.h"
#include "options/options_screen.h"
#include "print/printed_reports.h"
#include "screen_reports/monitor.h"

namespace amortix {
namespace {

// Keep the size equal to the number of rows: a larger size would add rows with an empty code and
// Route::Info, the enum's zero value, and those would match an empty StateCode.
constexpr std::array<DispatchRow, 11> kTable = {{
    {state::kOptInfoStart, Route::Info},
    {state::kOptInfoEnd, Route::Info},
    {state::kInfoCbc, Route::Calculator},
    {state::kCbcInfo, Route::Info},
    {state::kInfoDoneOptStart, Route::Options},
    {state::kMenuOpt, Route::Options},
    {state::kMenuMainSave, Route::SaveSettingsThenMenu},
    {state::kMenuInfoClr, Route::Info},
    {state::kMenuInfoMod, Route::Info},
    {state::kMenuInfoStart, Route::Info},
    {state::kInfoMenu, Route::Menu},
}};

void RunReport(App& app, Route route) {
  PrepareReport(app.loan);
  if (route == Route::Monitor) {
    RunMonitor(app);
  } else {
    // A printer failure abandons the report; the general handler reports it.
    try {
      // Just a RuntimeError leads on to the options; an exception of another type leaves RunReport
      // before they open.
      PrintReport(app, route);
    } catch (const RuntimeError& error) {
      HandleGeneralError(app, error);
    }
  }
  RunOptions(app);
}

}  // namespace

std::span<const DispatchRow> DispatchTable() { return kTable; }

void PrepareReport(LoanRecord& loan) {
  // Slot 0 is written afresh for each report, so it follows the loan's current extras.
  loan.ReductionLadder[0] = loan.PrincipalReduction;
  loan.IncreaseLadder[0] = loan.PaymentIncrease;
  LoadReportPictures(loan);
}

void PrintReport(App& app, Route route) {
  if (route == Route::PrintAccelerated) {
    PrintAcceleratedChart(app);
  } else if (route == Route::PrintSchedule) {
    PrintAmortizeSchedule(app);
  } else {
    PrintLoanSavingsReport(app);
  }
}

Route RouteFor(const LoanRecord& loan) {
  for (const auto& [code, route] : kTable) {
    if (loan.StateCode == code) return route;
  }
  // A code of neither output prints the loan/savings report, as does a
  // chart of no kind on the printer.
  const std::optional<OutputKind> output = OutputKindNamed(loan.OutputDevice);
  // An empty optional equals neither kind, so an unknown device falls through to the last return.
  if (output == OutputKind::Screen) return Route::Monitor;
  if (output == OutputKind::Printer) {
    switch (ChartKindOf(loan)) {
      case ChartKind::LoanSavings:
        break;
      case ChartKind::Accelerated:
        return Route::PrintAccelerated;
      case ChartKind::Schedule:
        return Route::PrintSchedule;
    }
  }
  return Route::PrintLoanSavings;
}

void StartUp(App& app) {
  Console& con = app.con;
  ClearScreen(con);
  // Bits 4 and 5 of the PC equipment byte give the initial video mode, and both set means
  // monochrome: 0x3D & 0x30 is 0x30, while 0x2D & 0x30 is 0x20. The cursor then takes the bottom
  // scan lines of a 14-line or an 8-line character cell.
  const bool monochrome = (con.platform.EquipmentByte() & 0x30) == 0x30;
  app.loan.CursorStartLine = monochrome ? 12 : 6;
  app.loan.CursorStopLine = monochrome ? 13 : 7;
  LoadSettings(app);
}

void DispatchOnce(App& app) {
  LoanRecord& loan = app.loan;
  Locate(app.con, 22, 1, false);
  loan.ReportDateWidth = static_cast<float>(loan.ReportDate.size());
  const Route route = RouteFor(loan);
  switch (route) {
    case Route::Info:
      RunInfo(app);
      break;
    case Route::Calculator:
      RunCalculator(app);
      break;
    case Route::Options:
      // The code is replaced before RunInfo, so that screen starts as if entered from the menu.
      if (!ReadyForOptions(loan)) {
        // Only the loan information screen derives what the options need.
        loan.StateCode = state::kMenuInfoStart;
        RunInfo(app);
        break;
      }
      RunOptions(app);
      break;
    case Route::SaveSettingsThenMenu:
      // The menu runs whether or not the save worked; after a failure it still finds the code that
      // asked for the save.
      if (SaveSettings(app)) loan.StateCode = state::kMainMenuSave;
      RunMenu(app);
      break;
    case Route::Menu:
      RunMenu(app);
      break;
    default:
      RunReport(app, route);
      break;
  }
}

void RunProgram(App& app) {
  StartUp(app);
  app.loan.StateCode.clear();
  RunMenu(app);
  while (!app.exitRequested) DispatchOnce(app);
}

void RunProgramWithLoan(App& app, const std::function<void(LoanRecord&)>& open) {
  StartUp(app);
  // Runs after StartUp, so the loan is opened with the settings already loaded, and it must leave
  // the StateCode for the first pass.
  open(app.loan);
  while (!app.exitRequested) DispatchOnce(app);
}

}  // namespace amortix
