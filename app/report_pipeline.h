#pragma once
// The loans of one `amortix report` run, on several threads, in two
// passes. The check reads and checks every loan file first, before any
// output is opened, and names each that cannot be used; the files it read
// are kept (up to a bound on their memory), so most loans are read once.
// Then the reports are made and written to the sink in the order given,
// a few loans at a time: a work item holds loans of about kPaymentsPerItem
// payments in all (one loan when it has more), a thread makes one item at
// a time, and a few finished items at most wait for their turn, so memory
// is bounded by about one item's output per thread, never by the number
// of loans. Where memory runs out with several threads, the run goes on
// from the item it stopped at with half as many, down to one, so the bytes
// are the same.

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
  std::vector<std::optional<CheckedLoan>> kept;  // loan i as checked, or nothing: read it again
  std::vector<int> payments;                     // loan i's payments
  int jobs = 1;                                  // the threads the check could run on
};

// The most loans kept between the passes (a few hundred bytes each).
inline constexpr std::size_t kMostKeptLoans = 200'000;
// The payments of the loans made as one item: a 30-year monthly loan's
// report is 360 of them, so a few such loans make an item (about 130 KB of
// CSV), a long weekly one is an item of its own.
inline constexpr int kPaymentsPerItem = 2048;
// The most loans of one item, however short.
inline constexpr std::size_t kMostLoansPerItem = 64;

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
