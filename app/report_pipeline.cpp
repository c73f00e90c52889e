#include "app/report_pipeline.h"

#include <sys/stat.h>

#include <atomic>
#include <exception>
#include <new>

#include "app/command_line.h"
#include "app/ordered_jobs.h"
#include "base/quoted_name.h"

namespace amortix {
namespace {

constexpr const char* kCommand = "amortix: ";

// Loans made as one work item: enough to keep the threads' hand-overs rare,
// few enough that the items waiting to be written stay small.
constexpr std::size_t kLoansPerItem = 8;

// The identity of an existing file, to find the output among the loans.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  bool exists = false;
  bool operator==(const FileIdentity&) const = default;
};

FileIdentity IdentityOf(const std::string& path) {
  struct stat info {};
  if (path.empty() || path == "-" || ::stat(path.c_str(), &info) != 0) return {};
  return {info.st_dev, info.st_ino, true};
}

// What the loans of one item gave.
struct LoanBatch {
  std::string bytes;         // their analyses, while every loan so far could be used
  std::string refusals;      // a line for each loan that cannot be used
  std::string overwrite;     // the line of the output naming one of them
  std::string fault;         // a fault of the program while making one
  std::string warnings;      // a line for each loan made whose events make it never end
  bool checkedOnly = false;  // made after another loan was refused: no bytes
  void Clear() {
    bytes.clear();
    warnings.clear();
    refusals.clear();
    overwrite.clear();
    fault.clear();
    checkedOnly = false;
  }
};

}  // namespace

std::optional<ReportFailure> RunLoanReports(const ReportSetup& setup, const std::vector<std::string>& files,
                                            const std::string& output, ReportSink* sink, int jobs,
                                            std::string* warnings) {
  const FileIdentity outputFile = IdentityOf(output);
  // Set once a loan is refused: the run will write nothing, so the others are only checked.
  std::atomic<bool> refused = false;

  const auto make = [&](std::size_t item, LoanBatch& batch) {
    batch.Clear();
    const std::size_t end = std::min(files.size(), (item + 1) * kLoansPerItem);
    for (std::size_t i = item * kLoansPerItem; i < end; ++i) {
      const std::string& path = files[i];
      if (outputFile.exists && IdentityOf(path) == outputFile) {
        batch.overwrite = kCommand + std::string("the output ") + QuotedName(output) + " would replace the loan file " +
                          QuotedName(path);
        return;
      }
      try {
        std::string refusal;
        if (sink != nullptr && !refused.load(std::memory_order_relaxed)) {
          refusal = AppendLoanReport(setup, path, batch.bytes, &batch.warnings);
        } else {
          batch.checkedOnly = true;
          LoanRecord loan;
          refusal = PrepareLoan(setup, path, loan);
        }
        if (!refusal.empty()) {
          batch.refusals += refusal + "\n";
          refused.store(true, std::memory_order_relaxed);
        }
      } catch (const std::bad_alloc&) {
        throw;  // stops the run; the command line has the line for it
      } catch (const std::exception& error) {
        // A fault of the program (a report that asked for a key, say).
        batch.fault = kCommand + std::string("the report could not be made: ") + error.what();
        return;
      }
    }
  };

  std::optional<ReportFailure> failure;
  std::string refusals;
  // Once a batch comes without its bytes (a later loan was refused first),
  // nothing more is written, so what went out has no gaps.
  bool writing = sink != nullptr;
  const auto take = [&](std::size_t, LoanBatch& batch) {
    if (batch.checkedOnly) writing = false;
    if (!batch.overwrite.empty()) {
      failure = ReportFailure{kExitBadInput, refusals + batch.overwrite + "\n"};
    } else if (!batch.fault.empty()) {
      failure = ReportFailure{kExitWriteFailure, refusals + batch.fault + "\n"};
    } else if (!batch.refusals.empty()) {
      refusals += batch.refusals;
    } else if (writing && refusals.empty()) {
      if (warnings != nullptr) *warnings += batch.warnings;
      if (const Result<void> written = sink->Write(batch.bytes); !written) {
        failure = ReportFailure{kExitWriteFailure, kCommand + written.message() + "\n"};
      }
    }
    return !failure;
  };

  const std::size_t items = (files.size() + kLoansPerItem - 1) / kLoansPerItem;
  RunInOrder<LoanBatch>(items, jobs, make, take);
  if (!failure && !refusals.empty()) failure = ReportFailure{kExitBadInput, refusals};
  return failure;
}

}  // namespace amortix
