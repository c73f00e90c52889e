/*
 * Builds a program around scripted keys and an in-memory disk, runs a module against it and prints
 * its screen for failure messages.
 */
#include "tests/testkit/program_fixture.h"

#include "core/settings.h"

namespace amortix::testkit {

TestProgram::TestProgram(std::initializer_list<std::string> keys) : TestProgram(std::vector<std::string>(keys)) {}

TestProgram::TestProgram(const std::vector<std::string>& keys) {
  platform.Type(keys);
  ApplyDefaultSettings(loan);
  loan.CursorStartLine = 6;
  loan.CursorStopLine = 7;
}

bool TestProgram::Run(const std::function<void(App&)>& module) {
  try {
    module(app);
    return true;
  } catch (const ScriptExhausted&) {
    // Only running out of keys ends here; other exceptions reach the test.
    return false;
  }
}

std::string TestProgram::Dump() const {
  std::string out;
  for (int row = 1; row <= kScreenRows; ++row) out += Row(row) + "\n";
  return out;
}

}  // namespace amortix::testkit
