#pragma once
// The loan mathematics behind the loan information screen: derived rates,
// the level payment, the interest-only payment, the solvers for an unknown
// amount, term or rate, the payment tests, the count of payments that pays
// off the current balance and the balloon test.
//
// Every function works on the loan record passed by reference and stores its
// results in the record's fields at their widths. Functions that can refuse
// the loan return a LoanResult whose message is the exact text the screen
// shows; the screen only places it and moves the cursor.
//
// Interest conventions: InterestType "S" is simple daily interest on a
// 365-day year; anything else (normally "M") is mortgage interest per period
// on a 360-day year.

#include <optional>
#include <string_view>

#include "core/loan_record.h"
#include "loan/loan_limits.h"

namespace amortix {

// Messages of the failing paths, exactly as the screen shows them.
inline constexpr std::string_view kMsgLoanTooShort = "Loan too short to accelerate. Please redo.";
inline constexpr std::string_view kMsgComputedPaymentTooLarge = "Computed Payment too large. Please redo.";
inline constexpr std::string_view kMsgPaymentAmountTooLarge = "Payment Amount too large. Please redo.";
inline constexpr std::string_view kMsgPaymentTooSmall = "Payment too small. Please redo.";
inline constexpr std::string_view kMsgPaymentTooLargeOrBalanceTooSmall =
    "Payment Amount too large or Current Balance too small. Please redo.";
inline constexpr std::string_view kMsgNegativeAmortization =
    "Negative Amortization - payment too small to cover interest charge.";

enum class LoanStatus {
  Ok,
  TooShort,  // fewer than 2 payments over the term
  TooLarge,  // a payment above its limit, or a rate above 90 % needed
  TooSmall,  // the payment cannot amortize the loan
  Warning,   // accepted, but the message should be shown
  Refused,   // a date, or an order of dates, the loan cannot have
};

// Outcome of a computation or test: the status, and for anything but Ok the
// message to show (a string literal, never dangling).
struct LoanResult {
  LoanStatus status = LoanStatus::Ok;
  std::string_view message;

  bool ok() const { return status == LoanStatus::Ok; }
};

// True when CurrentBalance is above 90,000,000 or above 1.4 (as a single,
// 1.399999976158142) times LoanAmount.
bool CurrentBalanceTooLarge(const LoanRecord& loan);

// True for the payments per year a loan can have: 1, 2, 4, 6, 12, 26, 52.
bool IsListedPaymentsPerYear(float perYear);

// DailyRate = RoundRate11(InterestRate / 36500);
// PeriodicRate = RoundRate11(InterestRate / (PaymentsPerYear * 100)).
void DeriveRates(LoanRecord& loan);

// Working values. They are functions of the record's current fields, so the
// screen keeps nothing between visits:
// the interest rate of an average period of a simple interest loan,
// RoundRate11(365.25 / PaymentsPerYear * DailyRate) (needs DeriveRates);
double SimplePeriodRate(const LoanRecord& loan);
// the number of payments over the term, INT(TermYears * PaymentsPerYear + 0.5);
float PaymentCount(const LoanRecord& loan);
// one period's interest on LoanAmount, RoundCentsHalfDown(LoanAmount *
// PeriodicRate), for both interest types (needs DeriveRates).
double InterestOnlyPayment(const LoanRecord& loan);

// The rates DeriveRates sets, for any annual rate in percent.
double DailyRateOf(double ratePercent);
double PeriodicRateOf(double ratePercent, float paymentsPerYear);

// The level payment of `amount` over `count` payments at `ratePercent`, as
// ComputePayment works it out for a loan's amount: the period rate of the
// interest type, mortgage payments in half-down cents and simple-interest
// ones in cents, one cent more when it would equal one period's interest.
double LevelPaymentOf(double amount, float count, double ratePercent, float paymentsPerYear, bool simpleInterest);

// The level payment. Rounds LoanAmount and CurrentBalance to cents, derives
// the rates and sets ComputedPayment (mortgage: half-down cents; simple:
// cents), raised by one cent when it equals the interest-only payment so it
// always amortizes. Run with amount, term, rate and payments per year all
// nonzero. On failure ComputedPayment is 0.
//   TooShort  kMsgLoanTooShort              fewer than 2 payments
//   TooLarge  kMsgComputedPaymentTooLarge   payment above 9,900,000
LoanResult ComputePayment(LoanRecord& loan);

// The interest-only choice: PaymentAmount = InterestOnlyPayment, and
// CurrentBalance = LoanAmount. Run after ComputePayment.
void ApplyInterestOnlyPayment(LoanRecord& loan);

// A loan whose PaymentAmount equals a nonzero interest-only payment while
// ComputedPayment is nonzero (the screen marks it "(Interest Only)").
bool IsInterestOnlyLoan(const LoanRecord& loan);

// LoanAmount = 0: solves it from term, rate and payment, in whole dollars,
// and sets ComputedPayment = 0. The result may exceed the amount limit; the
// Loan Amount field's own check refuses it when the screen returns there.
void SolveLoanAmount(LoanRecord& loan);

// TermYears = 0: solves it from amount, rate and payment, cut (never rounded
// up) to three decimals, and sets ComputedPayment = 0. TermYears stays 0 on
// failure.
//   TooSmall  kMsgPaymentTooSmall  the payment does not cover the interest
//   TooShort  kMsgLoanTooShort     the payment repays the loan in less than
//                                  a thousandth of a year
LoanResult SolveTermYears(LoanRecord& loan);

// The test payment of the rate search at an annual rate in percent, over
// INT(TermYears * PaymentsPerYear + 0.5) payments, in half-down cents. For
// a simple interest loan it also sets DailyRate from the rate.
double PaymentAtRate(LoanRecord& loan, double rate);

// InterestRate = 0: a stepped search on InterestRate (steps 2, 0.2, 0.01,
// 0.001, 0.0001) until the test payment equals PaymentAmount or exceeds it
// by less than the last step. On success ComputedPayment = 0 and the rate is
// left unrounded (the Interest Rate field rounds it to five decimals). On
// failure InterestRate = 0.
//   TooLarge  kMsgPaymentAmountTooLarge  a rate above 90 % would be needed
//   TooSmall  kMsgPaymentTooSmall        the search reached 0.3 % or less
LoanResult SolveInterestRate(LoanRecord& loan);

// The number of payments of PaymentAmount that pay off CurrentBalance, a
// fraction above 0.02 counting as one more payment (at least 1). Empty when
// the count is undefined (the payment does not exceed one period's interest
// on the balance) or would run past a thousand years: the final date is then
// left for the user to enter.
std::optional<int> PaymentsToPayOff(const LoanRecord& loan);

// BalloonFlag = "B" when PaymentAmount * 1.00005 is below the payment that
// amortizes CurrentBalance over PaymentsBeforeFinal + 1 payments at
// PeriodicRate, else empty.
void BalloonTest(LoanRecord& loan);

// After the Current Balance is entered: fails when the next payment would
// repay more than three quarters of the balance and its first-period
// interest.
//   TooLarge  kMsgPaymentTooLargeOrBalanceTooSmall
LoanResult FirstPaymentTest(const LoanRecord& loan);

// After the Payment Amount is accepted: a payment below a nonzero
// interest-only payment is accepted with a warning.
//   Warning   kMsgNegativeAmortization
LoanResult NegativeAmortizationTest(const LoanRecord& loan);

}  // namespace amortix
