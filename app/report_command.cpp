/*
 * Turns the report options into one written report and an exit status. Run settles the options
 * first, then the list of files, then the loans, and only then starts the sink that receives
 * header, loans and footer in that order; the plot leaves this path early for RunPlot. Each step
 * hands back an optional Failure, where an empty one means success, and the first failure ends the
 * run. Only RunReport prints, so the steps below it just build their messages.
 */
#include "app/report_command.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <ostream>
#include <string_view>
#include <utility>

#include "app/balance_chart.h"
#include "app/command_line.h"
#include "app/loan_inputs.h"
#include "app/ordered_jobs.h"
#include "app/output_format.h"
#include "app/output_guard.h"
#include "app/paper_option.h"
#include "app/report_loans.h"
#include "app/report_pipeline.h"
#include "app/report_sinks.h"
#include "base/file_checks.h"
#include "base/file_descriptor.h"
#include "base/quoted_name.h"
#include "base/result.h"
#include "core/printer_kind.h"
#include "core/settings.h"
#include "loan/loan_limits.h"

namespace amortix {
namespace {

// This is a plain pointer, so a message that goes on with a literal or another pointer must start
// with std::string(kCommand): two pointers cannot be added.
constexpr const char* kCommand = "amortix: ";

using Failure = ReportFailure;

// The line end is added here, so callers pass their text without one; RunReport prints the lines
// exactly as they stand.
Failure FailWith(int status, const std::string& line) { return {status, line + "\n"}; }

// A refused check of the command's input is bad input.
std::optional<Failure> BadInput(const Result<void>& checked) {
  // A Result tests true when nothing was refused, so nullopt is the good case and callers return
  // whatever else they get.
  if (checked) return std::nullopt;
  return FailWith(kExitBadInput, kCommand + checked.message());
}

// A refused write of the output: it could not be written.
std::optional<Failure> WriteFailure(const Result<void>& written) {
  if (written) return std::nullopt;
  // Differs from BadInput only in the status, which is what a script sees: choosing the wrong
  // helper blames the loan files for a full disk, or the reverse.
  return FailWith(kExitWriteFailure, kCommand + written.message());
}

// An empty date passes, since its length is 0 and the loop has nothing to test; it stands for
// today.
Result<void> CheckReportDate(const std::string& date) {
  bool accepted = static_cast<int>(date.size()) <= kReportDateMaxLength;
  // Taking each byte as unsigned char gives values from 0 to 255, even where plain char is signed.
  // Once false, accepted stays false.
  for (unsigned char c : date) accepted = accepted && ReportDateAccepts(c);
  if (accepted) return {};
  return Refusal{"--date: up to " + std::to_string(kReportDateMaxLength) +
                 " letters, digits, blanks and , - . / are allowed"};
}

// The names of a --files-from list, one a line; empty lines are skipped.
// No file name is longer than PATH_MAX or holds a NUL byte: a list that
// does (a device of endless bytes, a binary file) is refused at the first
// such line, without reading on.
Result<std::vector<std::string>> ReadFileList(int fd, const std::string& shown) {
  // The unfinished line is kept outside the read loop, so a name that straddles two blocks is put
  // together again.
  std::vector<std::string> names;
  std::string line;
  long number = 1;
  char block[65536];
  for (;;) {
    const ssize_t got = ::read(fd, block, sizeof block);
    // A signal can interrupt a read before any byte has come; that is no error of the list, so the
    // read is tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Refusal{shown + ": cannot be read: " + std::strerror(errno)};
    if (got == 0) break;
    for (const char c : std::string_view(block, static_cast<std::size_t>(got))) {
      if (c == '\n') {
        if (!line.empty()) names.push_back(std::move(line));
        // A string that was moved from holds an unspecified value, so it must be cleared before
        // the next name is built in it.
        line.clear();
        // Empty lines are counted although they give no name, so the number in a message is the
        // line an editor would show.
        ++number;
      } else if (c == '\0') {
        return Refusal{shown + ":" + std::to_string(number) + ": a NUL byte, which no file name holds"};
      } else if (line.size() + 1 >= PATH_MAX) {
        // PATH_MAX counts the closing NUL. Where it is 4096, a line of 4095 bytes passes and the
        // next byte is refused, so the line never grows beyond that.
        return Refusal{shown + ":" + std::to_string(number) + ": longer than any file name (" +
                       std::to_string(PATH_MAX - 1) + " bytes)"};
      } else {
        line += c;
      }
    }
  }
  // The last name counts even when the list does not end in a line feed.
  if (!line.empty()) names.push_back(std::move(line));
  return names;
}

// The loan files named on the command line, then those listed one a line
// in --files-from (standard input for "-").
Result<std::vector<std::string>> CollectFiles(const ReportOptions& options) {
  std::vector<std::string> files = options.files;
  if (options.filesFrom.empty()) return files;
  const bool fromInput = options.filesFrom == "-";
  FileDescriptor listFile;
  if (!fromInput) {
    // O_NOCTTY keeps a terminal device named as the list from becoming the controlling terminal,
    // and O_CLOEXEC keeps the descriptor from any program started by exec.
    listFile.fd = ::open(options.filesFrom.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (!listFile.open()) return Refusal{QuotedName(options.filesFrom) + ": cannot be read"};
  }
  Result<std::vector<std::string>> listed = ReadFileList(fromInput ? STDIN_FILENO : listFile.fd,
                                                         fromInput ? "standard input" : QuotedName(options.filesFrom));
  if (!listed) return Refusal{listed.message()};
  // The order made here is the order of the report: named files first, then the list. Duplicates
  // are kept, so a file given twice is reported twice.
  files.insert(files.end(), std::make_move_iterator(listed->begin()), std::make_move_iterator(listed->end()));
  // Standard input holds the list: it cannot hold a loan too.
  if (fromInput && std::find(files.begin(), files.end(), "-") != files.end())
    return Refusal{"--files-from - reads the list from standard input, so no loan file can be - as well"};
  return files;
}

// A PDF's title: the loan file and the report ("HOME.LPF: schedule"), or
// how many loans it holds.
std::string PdfTitle(const std::vector<std::string>& files, const std::string& report) {
  // Only the last part of the path is used, so sub/HOME.LPF is titled as HOME.LPF.
  if (files.size() == 1) return std::filesystem::path(files[0]).filename().string() + ": " + report;
  return report + ", " + std::to_string(files.size()) + " loans";
}

// The format from --format or the output's name, and the options it takes.
Result<void> ResolveFormat(ReportOptions& options) {
  Result<std::string> format = ChooseFormat(options.format, options.output, "text");
  if (!format) return Refusal{format.message()};
  // The resolved format replaces the given one, and the checks below go by it: -o x.csv with
  // --date is refused even though no --format was typed.
  options.format = std::move(*format);
  const bool table = options.format == "csv" || options.format == "json";
  if (!options.printer.empty() && (options.format == "text" || table))
    return Refusal{"--printer applies to --format prn and pdf, not " + options.format};
  if (!options.date.empty() && table) return Refusal{"--date applies to the printed reports, not " + options.format};
  if (options.noCover && table) return Refusal{"--no-cover applies to the printed reports, not " + options.format};
  if (options.report == "screen-savings" && !table)
    return Refusal{
        "--report screen-savings is the screen's chart, which is not printed: --format csv or json gives it"};
  return {};
}

// The balance of every loan on one chart, in the format its name gives.
std::optional<Failure> RunPlot(const ReportOptions& options) {
  // Run branches here before ResolveFormat, so options.format may still be empty and this function
  // makes its own option checks.
  if (!options.printer.empty() || !options.date.empty())
    return FailWith(kExitBadInput, std::string(kCommand) + "--report plot takes neither --printer nor --date");
  const Result<render::PlotFormat> format = PlotFormatFor(options.output, options.format);
  if (!format) return FailWith(kExitBadInput, kCommand + format.message());
  // Comes before CollectFiles, so a refused output is reported without reading a list from
  // standard input.
  if (std::optional<Failure> failure = BadInput(CheckOutputSparesUserFiles(options.output))) return failure;
  Result<std::vector<std::string>> collected = CollectFiles(options);
  if (!collected) return FailWith(kExitBadInput, kCommand + collected.message());
  if (collected->empty()) return FailWith(kExitBadInput, std::string(kCommand) + "no loan files given");
  LoanListOptions list;
  list.files = std::move(*collected);
  list.whatIf = options.whatIf;
  list.events = options.events;
  // Every loan is prepared before WriteChart is called, so one bad loan ends the run with the
  // output untouched.
  const Result<std::vector<PreparedLoan>> loans = PrepareLoanFiles(list);
  if (!loans) return FailWith(kExitBadInput, kCommand + loans.message());
  return WriteFailure(WriteChart(LoansPlot(*loans), options.output, *format, options.paper));
}

std::optional<Failure> Run(const ReportOptions& given, std::ostream& out, std::string& warnings) {
  // A copy, because ResolveFormat writes the chosen format into it while the caller's options stay
  // as they were.
  ReportOptions options = given;
  // Must come before the next test, which refuses svg and png for all other reports.
  if (options.report == "plot") return RunPlot(options);
  if (options.format == "svg" || options.format == "png")
    return FailWith(kExitBadInput, std::string(kCommand) + "--format " + options.format + " is for --report plot");
  if (std::optional<Failure> failure = BadInput(ResolveFormat(options))) return failure;
  const bool toStandardOutput = options.output.empty() || options.output == "-";
  // Needs the resolved format. Text, CSV and JSON may still go to a terminal.
  if (toStandardOutput && options.standardOutputIsTerminal && (options.format == "pdf" || options.format == "prn")) {
    return FailWith(kExitBadInput, std::string(kCommand) + (options.format == "pdf" ? "a PDF" : "a printer stream") +
                                       " is not for the terminal: name a file with -o, or pipe it");
  }
  if (std::optional<Failure> failure = BadInput(CheckReportDate(options.date))) return failure;
  if (std::optional<Failure> failure = BadInput(CheckOutputSparesUserFiles(options.output))) return failure;
  Result<std::vector<std::string>> collected = CollectFiles(options);
  if (!collected) return FailWith(kExitBadInput, kCommand + collected.message());
  const std::vector<std::string> files = std::move(*collected);
  if (files.empty()) return FailWith(kExitBadInput, std::string(kCommand) + "no loan files given");
  if (std::optional<Failure> failure = BadInput(CheckEventsChoice(options.events, files))) return failure;
  // The parsed extras are not used here: this only brings a malformed one to light before any loan
  // is read for checking.
  if (const Result<std::vector<WhatIfExtra>> extras = ExtraEventsOf(options.whatIf.extras); !extras)
    return FailWith(kExitBadInput, kCommand + extras.message());
  if (options.filesFrom == "-" && options.events.file == "-")
    return FailWith(kExitBadInput, std::string(kCommand) +
                                       "--files-from - reads the list from standard input, so --events cannot be - "
                                       "as well");
  // A jobs value of 0 means none was given and takes the core count; a number given by the user
  // goes through the same address space bound.
  const int jobs = JobsWithinAddressSpace(options.jobs > 0 ? options.jobs : AvailableCores());

  ReportSetup setup = MakeReportSetup(options);
  // Counts names, not distinct files: HOME.LPF given twice also gets the column, while a single
  // file's table starts directly with its own fields.
  setup.fileColumn = files.size() > 1;
  // The schedule's note column, when any loan has events (the what-if lump
  // sums among them).
  setup.noteColumn = setup.format == "csv" && setup.table == csv::Analysis::Schedule &&
                     (!options.whatIf.extras.empty() || AnyEventsFile(options.events, files));
  // Every loan is checked before the output is opened: a bad loan is named
  // even where the output could not be written, and standard output, which
  // cannot take back what it has received, gets nothing of a bad run.
  CheckedLoans checked;
  if (std::optional<Failure> failure = CheckLoans(setup, files, options.output, jobs, checked)) return failure;
  // From here on an early return destroys the sink without Finish, which is how a failed run
  // leaves an earlier output file in place.
  const std::unique_ptr<ReportSink> sink =
      MakeReportSink(options.format, options.output, out,
                     PdfDocumentFor(options.format, options.paper, PdfTitle(files, options.report)));
  if (std::optional<Failure> failure = WriteFailure(sink->Start())) return failure;
  // An empty header means the format has none, and nothing is written for it; the footer below
  // follows the same rule.
  if (const std::string header = ReportHeader(setup); !header.empty()) {
    if (std::optional<Failure> failure = WriteFailure(sink->Write(header))) return failure;
  }
  // Takes the result of CheckLoans, so it relies on the same setup and the same files in the same
  // order. Warnings are only collected here, not printed.
  if (std::optional<Failure> failure = MakeLoanReports(setup, files, checked, *sink, jobs, &warnings)) return failure;
  if (const std::string footer = ReportFooter(setup); !footer.empty()) {
    if (std::optional<Failure> failure = WriteFailure(sink->Write(footer))) return failure;
  }
  // Reached only when header, loans and footer have all been accepted. Its own failure still
  // counts as a failed write, so success cannot be reported before it returns.
  if (std::optional<Failure> failure = WriteFailure(sink->Finish())) return failure;
  return std::nullopt;
}

}  // namespace

int RunReport(const ReportOptions& options, std::ostream& out, std::ostream& err) {
  std::optional<Failure> failure;
  // Declared outside the try block so that warnings gathered before a failure are still printed,
  // ahead of the failure's own lines.
  std::string warnings;  // a line for each loan whose events make it never end
  try {
    failure = Run(options, out, warnings);
  } catch (const std::bad_alloc&) {
    // This handler must stand before the next one: bad_alloc is a std::exception too, and would
    // otherwise be reported as a report that could not be made.
    throw;  // the command line's one line for it
  } catch (const std::exception& error) {
    failure = FailWith(kExitWriteFailure, std::string(kCommand) + "the report could not be made: " + error.what());
  }
  err << warnings;
  if (!failure) return kExitOk;
  err << failure->lines;
  return failure->status;
}

void AddReportCommand(CommandLine& commandLine) {
  // Shared with the callback, because the option bindings below refer to these fields and are used
  // after this function has returned.
  auto options = std::make_shared<ReportOptions>();
  CLI::App* command = commandLine.Add("report", "Writes an analysis of loan files without the screen", [options] {
    // Asked here and not in RunReport, which may be given any stream; a caller that leaves the
    // field at false gets no terminal check.
    options->standardOutputIsTerminal = ::isatty(STDOUT_FILENO) != 0;
    return RunReport(*options, std::cout, std::cerr);
  });
  // Run and ResolveFormat compare these words literally, so a renamed report has to be changed
  // there as well.
  OneOf(command->add_option("-r,--report", options->report, "The analysis (default: loan)"),
        {"loan", "savings", "screen-savings", "accelerated", "schedule", "plot"});
  OneOf(command->add_option("-f,--format", options->format,
                            "The output, svg and png for the plot (default: from -o's extension, else text)"),
        {"text", "csv", "json", "prn", "pdf", "svg", "png"});
  OneOf(command->add_option("--printer", options->printer, "Printer kind for prn and pdf (default: COVER5.DAT's)"),
        std::vector<std::string>(kPrinterCodes.begin(), kPrinterCodes.end()));
  command->add_flag("--no-cover", options->noCover,
                    "The compact printout: no cover page and no explanations (printed reports)");
  command->add_option("--date", options->date, "The report date (default: today, as in \"July 4, 2027\")");
  command->add_option("-o,--output", options->output, "The file to write (default: standard output)")
      ->type_name("FILE");
  // The range starts at 1, so 0 cannot be typed and keeps its meaning of no number given.
  command->add_option("-j,--jobs", options->jobs, "Loans made at once (default: the cores this process may use)")
      ->check(WholeNumber(1, 1024))
      ->type_name("N");
  command
      ->add_option("--files-from", options->filesFrom,
                   "Also the loan files listed one a line in LIST (- for standard input)")
      ->type_name("LIST");
  AddPaperOption(*command, options->paper);
  AddWhatIfOptions(*command, options->whatIf);
  AddEventsOptions(*command, options->events);
  // Not marked as required, since the loans may come from --files-from alone; Run refuses the
  // command when both together give no file.
  command->add_option("FILE.LPF", options->files, "Loan files")->type_name("");
}

}  // namespace amortix
