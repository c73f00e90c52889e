#pragma once
// The running values of the current balance calculator. They outlive each
// visit to the calculator (and the opening of another loan) for the whole
// run, until Clear or a final payment starts it afresh. The running balance
// itself is the loan record's CalculatorBalance.

namespace amortix {

struct CalculatorState {
  float Period = 0;  // raised by one on every Amortize
  double PeriodInterest = 0;
  double PeriodPrincipal = 0;
  double UnpaidInterest = 0;  // interest the last payment did not cover (simple interest)
  double TotalPrincipal = 0;
  double TotalInterest = 0;
};

}  // namespace amortix
