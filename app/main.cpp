// Amortix: the command line, and without a command the interactive program on
// a real terminal: the terminal backend, the disk of the current directory,
// one loan record, and the dispatcher until the main menu's Exit.

#include <iostream>
#include <optional>
#include <utility>

#include "app/command_line.h"
#include "app/dispatcher.h"
#include "base/live_temporaries.h"
#include "base/quoted_name.h"
#include "console/console.h"
#include "core/app.h"
#include "core/loan_record.h"
#include "core/real_disk.h"
#include "formats/loan_file_reader.h"
#include "platform/printer_device.h"
#include "platform/terminal_platform.h"

namespace {

// `loanFile` (when given) is read and checked before the screen starts, so a
// file Open would refuse is reported on standard error.
int RunInteractive(const std::string& loanFile) {
  std::optional<amortix::LoanFileRead> opened;
  if (!loanFile.empty()) {
    amortix::Result<amortix::LoanFileRead> read = amortix::ReadLoanFile(loanFile);
    if (!read) {
      std::cerr << "amortix: " << amortix::QuotedName(loanFile) << ": " << read.message() << '\n';
      return amortix::kExitBadInput;
    }
    opened = std::move(*read);
  }
  return amortix::RunOnTerminal(amortix::PrinterFromEnvironment(), [&opened](amortix::Platform& platform) {
    amortix::Console con(platform);
    amortix::LoanRecord loan;
    amortix::RealDisk disk;
    amortix::App app{loan, con, disk};
    if (opened) {
      amortix::RunProgramWithLoan(app, [&opened](amortix::LoanRecord& record) {
        amortix::OpenLoanFile(opened->contents, opened->fileName, record);
      });
    } else {
      amortix::RunProgram(app);
    }
  });
}

}  // namespace

int main(int argc, char** argv) {
  // Ctrl+C or SIGTERM while a file is being written leaves no temporary.
  amortix::RemoveLiveTemporariesOnEndingSignals();
  return amortix::RunMain(argc, argv, RunInteractive);
}
