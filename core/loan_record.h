#pragma once
// The one shared record of the run: the loan terms, the values derived from
// them, the analysis options, the transition code and the display settings.
// Widths are deliberate: counts, date parts, the term and the payments per
// year are 32-bit floats, money, rates and colours 64-bit floats, texts are
// code page 437 byte strings. Every module reads and writes fields directly.

#include <array>
#include <memory>
#include <string>

namespace amortix {

struct EventPlan;  // the loan's events (events/event_plan.h)

// What the loan information screen derives the loan from: the terms and
// dates, with the computed payment, which the screen resets on the way
// through its fields. The other derived values are worked out from these
// alone (the options screen and the reports refine some of them for the
// fiscal year), so two of these that compare equal mean the derived values
// still belong to the terms.
struct DerivationValues {
  std::string InterestType;
  double LoanAmount = 0;
  float TermYears = 0;
  double InterestRate = 0;
  float PaymentsPerYear = 0;
  double PaymentAmount = 0;
  double CurrentBalance = 0;
  std::array<float, 9> Dates{};  // last paid, next payment, final payment: month, day, year
  double ComputedPayment = 0;

  bool operator==(const DerivationValues&) const = default;
};

struct LoanRecord {
  // Control
  std::string StateCode;
  float LoanChanged = 0;

  // Loan terms
  std::string LoanName;
  std::string InterestType;  // "M" mortgage, "S" simple
  double LoanAmount = 0;
  float TermYears = 0;
  double InterestRate = 0;
  float PaymentsPerYear = 0;
  double ComputedPayment = 0;
  double PaymentAmount = 0;
  double CurrentBalance = 0;
  std::string ReportDate;

  // Payment dates
  float LastPaidMonth = 0, LastPaidDay = 0, LastPaidYear = 0;
  float NextPaymentMonth = 0, NextPaymentDay = 0, NextPaymentYear = 0;
  float FinalPaymentMonth = 0, FinalPaymentDay = 0, FinalPaymentYear = 0;

  // Derived values (computed by the loan information screen)
  double PeriodicRate = 0;
  double DailyRate = 0;
  double DaysFirstPeriod = 0;
  float MonthsPerPayment = 0;
  float NextPaymentDayNumber = 0;
  float PaymentsFirstYear = 0;
  float PaymentsBeforeFinal = 0;
  float NextPaymentMonthIndex = 0;
  std::string BalloonFlag;
  // Set by the loan information screen's final prompt handing the loan on
  // to the options, with the values it handed on; cleared by New Loan and
  // Open. A later change to any of those values (an edit, the calculator's
  // balance, a field reset on the way through the screen) makes them no
  // longer current: see ReadyForOptions.
  bool DerivedValuesCurrent = false;
  DerivationValues HandedOn;

  // Analysis options
  std::string ChartType;        // "F", "P", "A"
  std::string OutputDevice;     // "S", "P"
  std::string CompactPrintout;  // "Y", "N"
  float SubTotalsMonth = 0;
  float NextPaymentNumber = 0;
  double PrincipalReduction = 0;
  double AnnualReduction = 0;
  float AnnualReductionMonth = 0;
  double PaymentIncrease = 0;

  // Current balance calculator
  double CalculatorBalance = 0;

  // Display and device settings
  std::string MonitorType;
  std::string PrinterType;
  std::string PaperFeed;
  std::string HeadingMode;
  std::string CoverShowsName;
  std::string CoverShowsDate;
  float SettingsSpare = 0;
  double CursorStartLine = 0, CursorStopLine = 0;
  double ColorMainText = 0;
  double ColorHighlightedText = 0;
  double ColorGraphPrincipal = 0;
  double ColorGraphInterest = 0;
  double ColorMainBackground = 0;
  double ColorBorder = 0;
  double ColorMenuBackground = 0;
  double ColorMenuText = 0;
  double ColorBlinkingYes = 0;
  double ColorBlinkingNo = 0;
  double ColorSpare = 0;
  double ColorTitle = 0;

  // Dispatcher
  float ReportDateWidth = 0;
  std::array<std::string, 23> ReportPictures{};  // slots 1..22; slot 0 unused

  // Savings ladders: printed reports and the screen savings chart keep their own
  std::array<double, 11> ReductionLadder{};
  std::array<double, 23> IncreaseLadder{};
  std::array<double, 11> ScreenReductionLadder{};
  std::array<double, 23> ScreenIncreaseLadder{};

  // Loan files: the name of the last file opened or saved ("" until then),
  // and values 25 to 32 of the last file opened, written back unchanged
  // (0 until a file holding others is opened)
  std::string CurrentFileName;
  std::array<double, 8> ReservedFileValues{};

  // The loan's events, read from its events file by the command line's
  // analyses; every engine run applies them. The interactive program never
  // sets them: its runs are the loan as planned.
  std::shared_ptr<const EventPlan> Events;
};

// The flags tested in many places.
inline bool HasBalloon(const LoanRecord& loan) { return loan.BalloonFlag == "B"; }
inline bool IsSimpleInterest(const LoanRecord& loan) { return loan.InterestType == "S"; }
// CompactPrintout "Y".
inline bool IsCompact(const LoanRecord& loan) { return loan.CompactPrintout == "Y"; }
// PaperFeed "S": single sheets fed by hand.
inline bool IsManualFeed(const LoanRecord& loan) { return loan.PaperFeed == "S"; }

// Values left at 0 (not set) and what is taken for them: monthly payments,
// fiscal years ending in December, the schedule numbering from payment 1,
// the annual reduction in January. A run reads them through these, and the
// screens fill an unset field in with them.
inline constexpr float kDefaultPaymentsPerYear = 12;
inline constexpr float kDefaultSubTotalsMonth = 12;
inline constexpr float kDefaultNextPaymentNumber = 1;
inline constexpr float kDefaultAnnualReductionMonth = 1;
// PaymentsPerYear; 0 (or less) is taken as 12.
inline float PaymentsPerYearOf(const LoanRecord& loan) {
  return loan.PaymentsPerYear > 0 ? loan.PaymentsPerYear : kDefaultPaymentsPerYear;
}
// SubTotalsMonth, the last month of each fiscal year; 0, or anything but a
// month from 1 to 12, is taken as 12.
inline float SubTotalsMonthOf(const LoanRecord& loan) {
  return loan.SubTotalsMonth >= 1 && loan.SubTotalsMonth <= 12 ? loan.SubTotalsMonth : kDefaultSubTotalsMonth;
}
// NextPaymentNumber, the schedule's number for the next payment; 0 (or
// less) is taken as 1.
inline float NextPaymentNumberOf(const LoanRecord& loan) {
  return loan.NextPaymentNumber > 0 ? loan.NextPaymentNumber : kDefaultNextPaymentNumber;
}
// AnnualReductionMonth; 0 (or anything below 1) is taken as 1.
inline float AnnualReductionMonthOf(const LoanRecord& loan) {
  return loan.AnnualReductionMonth >= 1 ? loan.AnnualReductionMonth : kDefaultAnnualReductionMonth;
}

// New Loan: empties the loan terms and dates; option fields other than the
// ones listed keep their values.
void ClearLoan(LoanRecord& loan);

// The loan's current terms, dates and computed payment.
DerivationValues DerivationValuesOf(const LoanRecord& loan);

// The final prompt hands the loan on: its derived values are current.
void HandOnDerivedValues(LoanRecord& loan);

// The one test of every way into the options screen: the loan is complete
// and nothing it was derived from has changed since it was handed on. Otherwise the user goes through the loan
// information screen first.
bool ReadyForOptions(const LoanRecord& loan);

}  // namespace amortix
