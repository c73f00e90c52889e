#pragma once
// The arithmetic of the current balance calculator: Reset and one Amortize
// step, which splits the period's payment into interest and principal.
// Nothing here draws; the screen shows the result or the reason it was
// refused.

#include <string>

#include "base/result.h"
#include "core/app.h"
#include "core/calculator_state.h"
#include "core/loan_record.h"

namespace amortix {

// The picture of the calculator's amounts and of its Period and Days.
inline constexpr std::string_view kCalculatorMoneyPicture = "$$####,######.##";
inline constexpr std::string_view kCalculatorCountPicture = "####";

// Period and Days above this are refused.
inline constexpr float kMaxCalculatorCount = 2600;

// Starts afresh: the running values to 0 and CalculatorBalance from
// CurrentBalance in cents. Returns the payment to step, PaymentAmount in cents.
double ResetCalculator(App& app);

// The values after one step.
struct BalanceStep {
  CalculatorState running;
  double balance = 0;  // the new CalculatorBalance
  double payment = 0;  // the payment, replaced by the exact one on a final payment
  bool finalPayment = false;
};

// One Amortize from CalculatorBalance > 0 with the period's payment and, for
// a simple interest loan, its days (above 0). A payment above the balance
// plus the period's interest is the final payment: it is replaced by exactly
// that sum and the balance becomes 0. Simple interest a payment does not
// cover is carried into the next period, never added to the balance; a
// mortgage payment below the interest makes the balance grow.
BalanceStep Amortize(const LoanRecord& loan, const CalculatorState& running, double payment, float days);

// Done when every value of the step can be shown in its field; otherwise
// refused with the message naming the first that cannot ("New Balance too
// large. Please redo."). A value that is not a finite number never fits.
Result<void> CheckStepFits(const BalanceStep& step);

}  // namespace amortix
