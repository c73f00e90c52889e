#pragma once
// The loans of one `amortix report` run, made on several threads and
// written in the order given: each loan file is read and derived, then its
// analysis is appended to the sink. A loan that cannot be used stops the
// writing (nothing more reaches the sink) but not the checking, so every
// such file is named; an output that names a loan file stops the run.

#include <optional>
#include <string>
#include <vector>

#include "app/report_loans.h"
#include "app/report_sinks.h"

namespace amortix {

struct ReportFailure {
  int status;
  std::string lines;  // for standard error, each ended by a line feed
};

// With `sink` null, only checks the loans. `output` is the file to be
// written ("" or "-" for standard output). The warnings of the loans made
// (events that make a loan never end) are added to `warnings`, a line each.
std::optional<ReportFailure> RunLoanReports(const ReportSetup& setup, const std::vector<std::string>& files,
                                            const std::string& output, ReportSink* sink, int jobs,
                                            std::string* warnings = nullptr);

}  // namespace amortix
