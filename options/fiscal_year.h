#pragma once
// Calendar questions the options screen asks about the loan's schedule:
// how many payments fall in the first fiscal year, and which months can
// carry an annual reduction.

#include <vector>

#include "core/loan_record.h"

namespace amortix::options {

// Payments from the next payment to the end of the fiscal year that ends
// with `subTotalsMonth` (1 to 12), never more than the payments remaining.
float PaymentsInFirstFiscalYear(const LoanRecord& loan, int subTotalsMonth);

// The fiscal year a payment date falls in, named by the calendar year in
// which it ends (the year of the next `subTotalsMonth`, 1 to 12).
int FiscalYearOf(float month, float year, int subTotalsMonth);

// The months in which a payment falls when there are fewer than twelve
// payments a year, counted from the next payment's month; empty when every
// month is a payment month.
std::vector<int> PaymentMonths(const LoanRecord& loan);

}  // namespace amortix::options
