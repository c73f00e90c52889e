#pragma once
// `amortix report`: the analyses of loan files without the screen, as CSV,
// the letter-quality text, the printer stream or PDF.
//
//   amortix report [-r loan|savings|screen-savings|accelerated|schedule|plot]
//                  [-f text|csv|json|prn|pdf|svg|png] [--printer I|II|L]
//                  [--no-cover] [--date TEXT] [-o FILE] [--jobs N]
//                  [--files-from LIST|-] FILE.LPF...
//
// Each loan file is read with the loan file reader, derived as the loan
// information and options screens derive it, and analysed by the engine
// (CSV, JSON) or printed by the printed reports on a headless machine (text,
// prn, pdf). A PDF or a printer stream goes to standard output only when
// that is no terminal. COVER5.DAT of the current directory gives the printer kind when
// --printer does not; it is read, never written.
//
// The loans are made on --jobs threads and written in the order given, as
// they are made, so memory does not grow with the number of loans. When any
// loan file cannot be used, each such file is named on a line of its own
// and nothing reaches the output: standard output gets a checking pass
// first, and a named output is written through a temporary beside it that
// replaces it only when every loan is in.

#include <iosfwd>
#include <string>
#include <vector>

#include "app/event_loading.h"
#include "app/what_if.h"

namespace amortix {

class CommandLine;

struct ReportOptions {
  std::string report = "loan";  // loan, savings, screen-savings, accelerated, schedule, plot
  std::string format;           // text, csv, json, prn, pdf (svg, png: plot); empty: from the output's extension
  std::string printer;          // I, II, L; empty: the settings file's
  std::string date;             // the report date; empty: today
  std::string output;           // empty: standard output
  std::string paper;            // letter, a4 for pdf; empty: the system's
  int jobs = 0;                 // loans made at once; 0: the cores this process may use
  std::string filesFrom;        // a file listing loan files one a line; "-": standard input
  std::vector<std::string> files;
  WhatIf whatIf;                          // put over every loan file's own extra payments
  EventsChoice events;                    // the loans' events
  bool noCover = false;                   // the compact printout: no cover page, no texts
  bool standardOutputIsTerminal = false;  // as the command line finds it
};

// Runs the command. The output goes to `out` unless options.output names
// a file; every failure is one line on `err`. Returns 0, 1 when the output
// cannot be written, 2 for bad usage or a loan file that cannot be used.
int RunReport(const ReportOptions& options, std::ostream& out, std::ostream& err);

// Registers `report` with its options.
void AddReportCommand(CommandLine& commandLine);

}  // namespace amortix
