#pragma once
// What a loan's terms and texts may hold: the limits the loan information
// screen holds typed values to, which the loan file reader and the command
// line hold outside values to as well.

namespace amortix {

// Limits of the loan terms (inclusive; a value above is refused).
inline constexpr double kMaxLoanAmount = 90000000.0;
inline constexpr double kMaxTermYears = 105.0;
inline constexpr double kMaxInterestRate = 90.0;
inline constexpr double kMaxPayment = 9900000.0;  // PaymentAmount and ComputedPayment
inline constexpr double kMaxCurrentBalance = 90000000.0;

// The texts: their longest length and the characters they take.
inline constexpr int kNameMaxLength = 23;
inline constexpr int kReportDateMaxLength = 21;
bool LoanNameAccepts(unsigned char ch);
bool ReportDateAccepts(unsigned char ch);

}  // namespace amortix
