#pragma once
// `amortix refinance`: a loan file against a new loan that pays it off on a
// date, from that date on: both loans' payments, interest and annual
// percentage rates, the payment saved, the break-even payment (plain and in
// today's money) and the interest saved; the new loan can be written as a
// loan file.
//
//   amortix refinance HOME.LPF --rate R --years N [--costs X] [--points P]
//                     [--finance-costs] [--cash-out X] [--at YYYY-MM-DD]
//                     [--discount R] [--name TEXT] [--format text|csv|pdf]
//                     [-o NEW.LPF] [-o FILE] [--force] [--paper letter|a4]
//                     [--plot FILE.pdf|svg|png]
//
// The new loan is made as `new` makes one (app/new_command.h): its amount
// is the balance on the date, with the cash out, and the costs and points
// when financed; its payments come as often as the current loan's, the
// first one payment period after the date.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/event_loading.h"

namespace amortix {

class CommandLine;

struct RefinanceOptions {
  std::string file;
  double rate = 0;
  float years = 0;
  std::string costs = "0", cashOut = "0";  // amounts as typed
  double points = 0;                       // percent of the new loan's amount
  bool financeCosts = false;               // costs and points into the new loan
  std::string at;                          // YYYY-MM-DD; empty: one payment period before the next payment
  std::optional<double> discount;          // default: the new loan's rate
  std::string name;                        // the new loan's; empty: the current loan's
  std::string format, paper;
  std::vector<std::string> outputs;  // NAME.LPF: the new loan; anything else: the table
  bool force = false;                // replace the new loan's file
  std::string plot;                  // a chart of both balances (.pdf, .svg, .png); empty: none
  EventsChoice events;               // the current loan's events
};

// Returns 0, 1 when an output cannot be written, 2 for bad usage or input.
int RunRefinance(const RefinanceOptions& options, std::ostream& out, std::ostream& err);

void AddRefinanceCommand(CommandLine& commandLine);

}  // namespace amortix
