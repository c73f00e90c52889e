#pragma once
// The two versions of the settings file and of a loan file that the kill
// test's helper saves in turn, as the program writes them.

#include <string>

#include "core/loan_record.h"
#include "core/settings.h"
#include "formats/loan_file.h"

namespace amortix {

inline constexpr const char* kKillTestLoanFile = "HOME.LPF";

struct SaveVersions {
  std::string settingsA, settingsB, loanA, loanB;
};

inline SaveVersions MakeSaveVersions() {
  LoanRecord a, b;
  ApplyDefaultSettings(a);
  ApplyDefaultSettings(b);
  b.MonitorType = "M";
  b.ColorMainText = 14;
  b.ColorMainBackground = 4;
  a.LoanName = "Home Loan";
  a.InterestType = "M";
  a.LoanAmount = 100000;
  a.TermYears = 30;
  a.InterestRate = 10;
  a.PaymentsPerYear = 12;
  a.PaymentAmount = 877.57;
  a.CurrentBalance = 100000;
  b.LoanName = "A longer name, House";
  b.InterestType = "S";
  b.LoanAmount = 254321.17;
  b.TermYears = 15;
  b.InterestRate = 6.875;
  b.PaymentsPerYear = 52;
  b.PaymentAmount = 512.34;
  b.CurrentBalance = 250000.5;
  return {SettingsLine(a), SettingsLine(b), FormatLoanFile(a), FormatLoanFile(b)};
}

}  // namespace amortix
