#pragma once
// The loans of one `amortix report` run, on several threads, in two
// passes. The check reads and checks every loan file first, before any
// output is opened, and names each that cannot be used; the files it read
// are kept (up to a bound on their memory), so most loans are read once.
// Then the reports are made, a loan at a time, and written to the sink in
// the order given: a thread holds one loan's output at a time, and a few
// finished loans at most wait for their turn, so memory is bounded by a
// loan's output per thread, never by the number of loans. Where memory
// runs out with several threads, the run goes on from the loan it stopped
// at with half as many, down to one, so the bytes are the same.

#include <cstddef>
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

// The loan files of a run as the check left them.
struct CheckedLoans {
  std::vector<std::optional<CheckedLoan>> kept;  // loan i's file, or nothing: read it again
  int jobs = 1;                                  // the threads the check could run on
};

// The most loan files kept between the passes (about 300 bytes each).
inline constexpr std::size_t kMostKeptLoans = 200'000;

// Checks every loan. `output` is the file to be written ("" or "-" for
// standard output): a loan file that it would replace stops the run.
std::optional<ReportFailure> CheckLoans(const ReportSetup& setup, const std::vector<std::string>& files,
                                        const std::string& output, int jobs, CheckedLoans& checked);

// Makes the reports of checked loans and writes them to the started sink.
// The warnings of the loans written (events that make a loan never end)
// are added to `warnings`, a line each.
std::optional<ReportFailure> MakeLoanReports(const ReportSetup& setup, const std::vector<std::string>& files,
                                             const CheckedLoans& checked, ReportSink& sink, int jobs,
                                             std::string* warnings = nullptr);

}  // namespace amortix
