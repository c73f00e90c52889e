#pragma once
// A printer that hands each report to a command on its standard input
// ("lp -o raw" for a real printer queue), run by /bin/sh in a process group
// of its own: it is started on a report's first byte and waited for when
// the report ends, so a finished report has reached it whole. A command
// that stops taking bytes, or does not end, in time is stopped; so is one
// still running when the program ends, by a signal too
// (platform/child_groups.h). Failures throw RuntimeError
// (platform/printer_device.h lists the numbers), with the last line the
// command printed.

#include <sys/types.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "console/platform.h"

namespace amortix {

class CommandPrinter : public PrinterDevice {
 public:
  CommandPrinter(std::string command, int timeoutMillis);
  // A report cut short (the program ends while printing) goes to the
  // command as far as it got.
  ~CommandPrinter() override;
  CommandPrinter(const CommandPrinter&) = delete;
  CommandPrinter& operator=(const CommandPrinter&) = delete;

  void Write(std::string_view bytes) override;
  void Finish() override;
  // What was printed goes to the command.
  void Stopped() override;
  std::string Outcome() const override { return outcome_; }
  bool TakesSheets() const override { return false; }

 private:
  void Start();
  // Closes the command's input and waits for it to end (not for ever): its status.
  int Reap();
  // Reap, and a failure unless the command succeeded.
  void WaitForCommand();
  // Closes everything without reporting, stopping the command if it still runs.
  void Abandon();
  [[noreturn]] void Fail(int number, const std::string& what);
  std::string CommandOutput() const;

  std::string command_;
  int timeoutMillis_;
  int fd_ = -1;  // the command's standard input
  pid_t child_ = -1;
  int groupPlace_ = -1;                 // in the table of groups that end with the program
  std::FILE* commandOutput_ = nullptr;  // the command's stdout and stderr
  std::string outcome_;
};

}  // namespace amortix
