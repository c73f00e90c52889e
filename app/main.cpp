// Amortix: the command line, and without a command the interactive program on
// a real terminal: the terminal backend, the disk of the current directory,
// one loan record, and the dispatcher until the main menu's Exit.

#include "app/command_line.h"
#include "app/dispatcher.h"
#include "console/console.h"
#include "core/app.h"
#include "core/loan_record.h"
#include "core/real_disk.h"
#include "platform/terminal_platform.h"

namespace {

int RunInteractive() {
  return amortix::RunOnTerminal([](amortix::Platform& platform) {
    amortix::Console con(platform);
    amortix::LoanRecord loan;
    amortix::RealDisk disk;
    amortix::App app{loan, con, disk};
    amortix::RunProgram(app);
  });
}

}  // namespace

int main(int argc, char** argv) { return amortix::RunMain(argc, argv, RunInteractive); }
