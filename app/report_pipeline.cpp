#include "app/report_pipeline.h"

#include <algorithm>
#include <exception>
#include <new>

#include "app/command_line.h"
#include "app/ordered_jobs.h"
#include "base/file_checks.h"
#include "base/quoted_name.h"

namespace amortix {
namespace {

constexpr const char* kCommand = "amortix: ";

// Loans checked as one work item: a check is quick, so items of several
// keep the threads' hand-overs rare.
constexpr std::size_t kLoansPerCheck = 64;
// Finished reports each thread may have waiting for their turn: enough
// that a thread the system sets aside for a while (a busy machine) holds
// up the others only after they have made several items each, not two.
constexpr std::size_t kReportsAheadPerJob = 8;

std::string FaultLine(const std::exception& error) {
  return kCommand + std::string("the report could not be made: ") + error.what();
}

// What the check of a few loans found.
struct CheckItem {
  std::vector<std::optional<CheckedLoan>> loans;  // nothing for a loan refused
  std::vector<int> payments;
  std::string refusals;   // a line for each loan that cannot be used
  std::string overwrite;  // the line of the output naming one of them
  std::string fault;      // a fault of the program while checking one
  bool outOfMemory = false;
};

// The reports of the loans of one item.
struct ReportItem {
  std::string bytes;
  std::string warnings;  // a line for each of its loans whose events make it never end
  std::string refusal;   // the loan file changed since it was checked
  std::string fault;
  bool outOfMemory = false;
};

}  // namespace

std::optional<ReportFailure> CheckLoans(const ReportSetup& setup, const std::vector<std::string>& files,
                                        const std::string& output, int jobs, CheckedLoans& checked) {
  const FileIdentity outputFile = IdentityOf(output);
  checked.kept.assign(files.size(), std::nullopt);
  checked.payments.assign(files.size(), 0);
  const auto make = [&](std::size_t item, CheckItem& check) {
    check.loans.clear();
    check.payments.clear();
    check.refusals.clear();
    check.overwrite.clear();
    check.fault.clear();
    check.outOfMemory = false;
    const std::size_t begin = item * kLoansPerCheck, end = std::min(files.size(), begin + kLoansPerCheck);
    try {
      for (std::size_t i = begin; i < end; ++i) {
        const std::string& path = files[i];
        if (outputFile.exists && IdentityOf(path) == outputFile) {
          check.overwrite = kCommand + std::string("the output ") + QuotedName(output) +
                            " would replace the loan file " + QuotedName(path);
          return;
        }
        int payments = 0;
        Result<CheckedLoan> loan = CheckLoan(setup, path, payments);
        check.payments.push_back(payments);
        if (!loan) {
          check.refusals += loan.message() + "\n";
          check.loans.emplace_back();
        } else {
          check.loans.emplace_back(std::move(*loan));
        }
      }
    } catch (const std::bad_alloc&) {
      check.loans = {};
      check.outOfMemory = true;
    } catch (const std::exception& error) {
      check.fault = FaultLine(error);
    }
  };

  std::optional<ReportFailure> failure;
  std::string refusals;
  const auto take = [&](std::size_t item, CheckItem& check) {
    if (!check.overwrite.empty()) {
      failure = ReportFailure{kExitBadInput, refusals + check.refusals + check.overwrite + "\n"};
      return false;
    }
    if (!check.fault.empty()) {
      failure = ReportFailure{kExitWriteFailure, refusals + check.refusals + check.fault + "\n"};
      return false;
    }
    refusals += check.refusals;
    for (std::size_t k = 0; k < check.loans.size(); ++k) {
      const std::size_t i = item * kLoansPerCheck + k;
      checked.payments[i] = check.payments[k];
      if (i < kMostKeptLoans) checked.kept[i] = std::move(check.loans[k]);
    }
    return true;
  };

  const std::size_t items = (files.size() + kLoansPerCheck - 1) / kLoansPerCheck;
  checked.jobs = RunInOrderWithFewerOnOutOfMemory<CheckItem>(items, jobs, make, take);
  if (!failure && !refusals.empty()) failure = ReportFailure{kExitBadInput, refusals};
  return failure;
}

std::optional<ReportFailure> MakeLoanReports(const ReportSetup& setup, const std::vector<std::string>& files,
                                             const CheckedLoans& checked, ReportSink& sink, int jobs,
                                             std::string* warnings) {
  // The first loan of each item, and one past the last loan.
  std::vector<std::size_t> starts{0};
  for (std::size_t i = 0, payments = 0; i < files.size(); ++i) {
    payments += static_cast<std::size_t>(std::max(checked.payments[i], 1));
    if (payments >= static_cast<std::size_t>(kPaymentsPerItem) || i + 1 - starts.back() >= kMostLoansPerItem ||
        i + 1 == files.size()) {
      starts.push_back(i + 1);
      payments = 0;
    }
  }

  const auto make = [&](std::size_t item, ReportItem& report) {
    report.bytes.clear();
    report.warnings.clear();
    report.refusal.clear();
    report.fault.clear();
    report.outOfMemory = false;
    try {
      LoanRecord loan;
      for (std::size_t i = starts[item]; i < starts[item + 1]; ++i) {
        const std::string& path = files[i];
        Result<void> prepared = Refusal{};
        int payments = 0;
        if (checked.kept[i]) {
          prepared = PrepareLoan(setup, path, *checked.kept[i], loan, &report.warnings);
        } else if (Result<CheckedLoan> read = CheckLoan(setup, path, payments)) {
          prepared = PrepareLoan(setup, path, *read, loan, &report.warnings);
        } else {
          prepared = Refusal{read.message()};
        }
        if (!prepared) {
          report.refusal = prepared.message();
          return;
        }
        AppendAnalysis(setup, path, i, loan, report.bytes);
      }
    } catch (const std::bad_alloc&) {
      report.bytes = {};  // its memory back for the threads that go on
      report.outOfMemory = true;
    } catch (const std::exception& error) {
      report.fault = FaultLine(error);
    }
  };

  std::optional<ReportFailure> failure;
  const auto take = [&](std::size_t, ReportItem& report) {
    if (!report.refusal.empty()) {
      failure = ReportFailure{kExitBadInput, report.refusal + "\n"};
    } else if (!report.fault.empty()) {
      failure = ReportFailure{kExitWriteFailure, report.fault + "\n"};
    } else if (const Result<void> written = sink.Write(report.bytes); !written) {
      failure = ReportFailure{kExitWriteFailure, kCommand + written.message() + "\n"};
    } else if (warnings != nullptr) {
      *warnings += report.warnings;
    }
    return !failure;
  };

  RunInOrderWithFewerOnOutOfMemory<ReportItem>(starts.size() - 1, std::min(jobs, checked.jobs), make, take,
                                               kReportsAheadPerJob);
  return failure;
}

}  // namespace amortix
