#pragma once
// A program for the current balance calculator tests: the typical loan (or
// the one given), the calculator entered with the keys given, more keys and
// visits added as the test goes.

#include <string>
#include <vector>

#include "calculator/balance_calculator.h"
#include "tests/testkit/loan_builder.h"
#include "tests/testkit/program_fixture.h"

namespace amortix::testkit {

struct CalculatorProgram : TestProgram {
  explicit CalculatorProgram(const LoanTerms& terms = {}) { SetLoan(loan, terms); }

  // One visit; false when the keys ran out while the calculator waited.
  bool Visit(const std::vector<std::string>& keys) {
    platform.Type(keys);
    return Run(RunCalculator);
  }

  // An amount row of the window (rows 8 to 13, 15), as shown from column 60.
  std::string Amount(int row) const { return Text(row, 60, 16); }
};

// An amount as "$$####,######.##" shows it: the text right-aligned in 16 columns.
inline std::string Shown(const std::string& text) { return std::string(16 - text.size(), ' ') + text; }

}  // namespace amortix::testkit
