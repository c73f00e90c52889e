#pragma once
// A program for the loan information screen tests.

#include <string>
#include <vector>

#include "console/console.h"
#include "core/app.h"
#include "core/settings.h"
#include "loan/info_screen.h"
#include "tests/testkit/program_fixture.h"

namespace amortix::testkit {

// The loan information screen entered with a state code.
struct InfoProgram : TestProgram {
  explicit InfoProgram(const std::string& entryCode, const std::vector<std::string>& keys = {}) : TestProgram(keys) {
    loan.StateCode = entryCode;
  }
  // Runs the screen; false when the keys ran out while it waited.
  bool Run() { return TestProgram::Run(RunInfo); }
};

}  // namespace amortix::testkit
