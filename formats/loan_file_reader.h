#pragma once
// Reads one loan file from a path, for the command line: the loan file
// reader of the Open list (formats/loan_file.h) over a file anywhere.

#include <string>

#include "base/result.h"
#include "core/loan_record.h"
#include "formats/loan_file.h"

namespace amortix {

struct LoanFileRead {
  LoanFileContents contents;  // the checked file
  std::string fileName;       // the name without its directory ("" for standard input)
};

// Reads and checks the file at `path` ("-": standard input, with no file
// name); nothing is applied. Refused with the reason in a few words.
Result<LoanFileRead> ReadLoanFile(const std::string& path);

// Reads and checks the file at `path` and applies it to `loan`; when it is
// refused, the loan is untouched.
Result<void> ReadLoanFileInto(const std::string& path, LoanRecord& loan);

}  // namespace amortix
