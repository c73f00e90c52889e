#pragma once
// The extra payments toward principal, and the limits the analysis options
// are held to.

#include <string_view>

#include "core/loan_record.h"

namespace amortix {

inline constexpr double kLargestExtraPayment = 5000000;
inline constexpr double kSmallestReduction = 10;  // principal and annual reduction
inline constexpr double kSmallestIncrease = 1;    // payment increase
inline constexpr float kLastPaymentNumber = 2600;
// The longest term a compact printout has room for.
inline constexpr float kLongestCompactTerm = 31;

}  // namespace amortix

namespace amortix::options {

enum class ExtraPayment { PrincipalReduction, AnnualReduction, PaymentIncrease };

double ExtraPaymentValue(const LoanRecord& loan, ExtraPayment extra);
void SetExtraPayment(LoanRecord& loan, ExtraPayment extra, double value);
// "Principal Reduction", "Annual Reduction", "Payment Increase".
std::string_view ExtraPaymentName(ExtraPayment extra);

// Above 5,000,000, or, with the regular payment and the other reduction
// (the annual one for the principal reduction, else the principal
// reduction), more than the current balance.
bool ExtraPaymentTooLarge(const LoanRecord& loan, ExtraPayment extra);
// Below 10 for a reduction or 1 for the increase (0 is no extra payment).
bool ExtraPaymentTooSmall(const LoanRecord& loan, ExtraPayment extra);

}  // namespace amortix::options
