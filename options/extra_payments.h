#pragma once
// The extra payments toward principal and the limits the options screen
// holds them to.

#include <string_view>

#include "core/loan_record.h"

namespace amortix::options {

enum class ExtraPayment { PrincipalReduction, AnnualReduction, PaymentIncrease };

double ExtraPaymentValue(const LoanRecord& loan, ExtraPayment extra);
// "Principal Reduction", "Annual Reduction", "Payment Increase".
std::string_view ExtraPaymentName(ExtraPayment extra);

// Above 5,000,000, or, with the regular payment and the other reduction
// (the annual one for the principal reduction, else the principal
// reduction), more than the current balance.
bool ExtraPaymentTooLarge(const LoanRecord& loan, ExtraPayment extra);
// Below 10 for a reduction or 1 for the increase (0 is no extra payment).
bool ExtraPaymentTooSmall(const LoanRecord& loan, ExtraPayment extra);

}  // namespace amortix::options
