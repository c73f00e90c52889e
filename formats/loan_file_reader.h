#pragma once
// Reads one loan file from a path, for the command line: the loan file
// reader of the Open list (formats/loan_file.h) over a file anywhere.

#include <optional>
#include <string>

#include "core/loan_record.h"
#include "formats/loan_file.h"

namespace amortix {

struct LoanFileRead {
  std::optional<LoanFileContents> contents;  // the checked file
  std::string fileName;                      // the name without its directory
  std::string reason;                        // why it cannot be used, when it cannot
};

// Reads and checks the file at `path` ("-": standard input, with no file
// name); nothing is applied.
LoanFileRead ReadLoanFile(const std::string& path);

// Reads and checks the file at `path` and applies it to `loan`. Returns ""
// on success, else the reason in a few words (the loan is then untouched).
std::string ReadLoanFileInto(const std::string& path, LoanRecord& loan);

}  // namespace amortix
