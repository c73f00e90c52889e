#pragma once
// Reads one loan file from a path into a loan record, for the command line.

#include <string>

#include "core/loan_record.h"

namespace amortix {

// Reads and checks the file at `path` and applies it to `loan`. Returns ""
// on success, else the reason in a few words (the loan is then untouched).
std::string ReadLoanFileInto(const std::string& path, LoanRecord& loan);

}  // namespace amortix
