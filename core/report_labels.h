#pragma once
// The loan-term labels and derived texts that the report summaries share:
// the screen reports' loan information and the printed information block
// and heading block show the same labels beside the same values.

#include <string>

#include "core/loan_record.h"

namespace amortix {

inline constexpr const char* kLabelLoanAmount = "Loan Amount    ";
inline constexpr const char* kLabelCurrentBalance = "Current Balance ";
inline constexpr const char* kLabelTermYears = "Term in Years    ";
inline constexpr const char* kLabelComputedPayment = "Computed Payment";
inline constexpr const char* kLabelInterestType = "Interest Type";
inline constexpr const char* kLabelPaymentAmount = "Payment Amount";
inline constexpr const char* kLabelInterestRate = "Interest Rate";
inline constexpr const char* kLabelPercent = "%";
inline constexpr const char* kLabelNextPaymentDate = "Next Payment Date";
inline constexpr const char* kLabelPaymentsPerYear = "Payments Per Year";
inline constexpr const char* kLabelPaymentsFirstYear = "Payments 1st Year";
// The accelerated chart and the amortize schedule add these.
inline constexpr const char* kLabelPrincipalRd = "Principal Rd.";
inline constexpr const char* kLabelPaymentsRemaining = "Payments Remaining";
inline constexpr const char* kLabelAnnualRd = "Annual Rd.";
inline constexpr const char* kLabelBalloonPmt = "Balloon Pmt.";
inline constexpr const char* kLabelPaymentIncrease = "Payment Increase";
inline constexpr const char* kLabelInterestRemaining = "Interest Remaining";

// "Mortgage" for InterestType "M", else "  Simple" (8 characters either way).
std::string InterestTypeText(const LoanRecord& loan);

// The next payment date as month/day/year, each number without a leading
// blank: "3/5/2027", "12/15/2027".
std::string NextPaymentDateText(const LoanRecord& loan);

}  // namespace amortix
