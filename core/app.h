#pragma once
// One running program: the loan record, the console and the disk, passed by
// reference to every module. A test builds its own in a few lines.

#include "console/console.h"
#include "core/calculator_state.h"
#include "core/loan_record.h"

namespace amortix {

class Disk;

struct App {
  LoanRecord& loan;
  Console& con;
  Disk& disk;
  bool exitRequested = false;       // set only by the main menu's Exit
  CalculatorState calculator = {};  // kept between visits to the calculator
};

}  // namespace amortix
