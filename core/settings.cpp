#include "core/settings.h"

namespace amortix {

void ApplyDefaultSettings(LoanRecord& loan) {
  loan.MonitorType = "C";
  loan.PrinterType = "I";
  loan.PaperFeed = "T";
  loan.ColorMainText = 3;
  loan.ColorHighlightedText = 15;
  loan.ColorGraphPrincipal = 0;
  loan.ColorGraphInterest = 11;
  loan.ColorMainBackground = 1;
  loan.ColorBorder = 1;
  loan.ColorMenuBackground = 7;
  loan.ColorMenuText = 0;
  loan.ColorBlinkingYes = 28;
  loan.ColorBlinkingNo = 26;
  loan.ColorSpare = 0;
  loan.ColorTitle = 15;
  loan.SettingsSpare = 0;
  loan.HeadingMode = "D";
  loan.CoverShowsName = "Y";
  loan.CoverShowsDate = "Y";
}

// The settings file itself is read and written in a later step; until then
// the program runs on the defaults.
void LoadSettings(App& app) { ApplyDefaultSettings(app.loan); }
void SaveSettings(App&) {}

}  // namespace amortix
