#include <gtest/gtest.h>

#include "app/dispatcher.h"
#include "options/options_test_fixture.h"

namespace amortix {
namespace {

using testkit::OptionsProgram;

// The way out of the options screen decides where the loan information
// screen starts: Up returns to its dates, Esc to its first field.
TEST(OptionsExit, LoanInformationStartsWhereTheExitLeadsIt) {
  struct Case {
    std::string key;
    int row, column;
  };
  const Case cases[] = {{"Up", 16, 67}, {"Esc", 3, 16}};
  for (const Case& c : cases) {
    OptionsProgram p({c.key});
    ASSERT_TRUE(p.Run());
    try {
      DispatchOnce(p.app);
    } catch (const testkit::ScriptExhausted&) {
    }
    EXPECT_EQ(p.CursorRow(), c.row) << c.key << "\n" << p.Dump();
    EXPECT_EQ(p.CursorColumn(), c.column) << c.key;
  }
}

}  // namespace
}  // namespace amortix
