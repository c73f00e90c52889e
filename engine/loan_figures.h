#pragma once
// The figures that sum up a prepared loan (PrepareForAnalysis), from the
// engine's runs: without extra payments, and with the loan's own.

#include "core/loan_record.h"

namespace amortix {

struct LoanFigures {
  double payment = 0;  // the regular payment (with the payment increase, for the run with extras)
  float payments = 0;  // payments left, the final one included
  float finalMonth = 0, finalDay = 0, finalYear = 0;  // the date of the final payment
  double totalInterest = 0;
  double totalPaid = 0;
  double balloon = 0;  // the final payment when it is a balloon, else 0
};

struct LoanComparison {
  LoanFigures base;    // no extra payments
  LoanFigures extras;  // the principal reduction, annual reduction and payment increase of the file
  bool hasExtras = false;
};

// Both runs of `loan`, a record PrepareForAnalysis made ready.
LoanComparison FiguresOf(LoanRecord& loan);

}  // namespace amortix
