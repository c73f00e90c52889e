#pragma once
#include "core/app.h"
namespace amortix {
// Limits of the extra payments and the payment number the screen accepts.
inline constexpr double kLargestExtraPayment = 5000000;
inline constexpr double kSmallestReduction = 10;  // principal and annual reduction
inline constexpr double kSmallestIncrease = 1;    // payment increase
inline constexpr float kLastPaymentNumber = 2600;

// OPTIONS: chooses the analysis, the output and the extra payments.
void RunOptions(App& app);
}  // namespace amortix
