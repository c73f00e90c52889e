#include "core/settings.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/dispatcher.h"
#include "console/runtime_error.h"
#include "tests/testkit/program_fixture.h"

namespace amortix {
namespace {

using testkit::TestProgram;

const std::string kDefaultLine = "\"C\",\"I\",\"T\",3,15,0,11,1,1,7,0,28,26,0,15,0,\"D\",\"Y\",\"Y\"\r\n";

// A user's own settings, as the file holds them, value by value.
const std::vector<std::string> kUserValues = {"\"M\"", "\"L\"", "\"S\"", "7", "14", "2", "13",    "0",     "0",    "3",
                                              "15",    "20",    "21",    "5", "14", "4", "\"X\"", "\"N\"", "\"N\""};
// The defaults, value by value.
const std::vector<std::string> kDefaultValues = {"\"C\"", "\"I\"", "\"T\"", "3",     "15",   "0",  "11",
                                                 "1",     "1",     "7",     "0",     "28",   "26", "0",
                                                 "15",    "0",     "\"D\"", "\"Y\"", "\"Y\""};

std::string Line(const std::vector<std::string>& values, const std::string& separator = ",") {
  std::string line;
  for (std::size_t i = 0; i < values.size(); ++i) line += (i ? separator : "") + values[i];
  return line + "\r\n";
}

const std::string kUserLine = Line(kUserValues);

void SetUserSettings(LoanRecord& loan) { ReadSettings(kUserLine, loan); }

std::string SettingsOf(const LoanRecord& loan) { return SettingsLine(loan); }

TEST(SettingsFile, LinesAreWrittenExactly) {
  LoanRecord loan;
  ApplyDefaultSettings(loan);
  EXPECT_EQ(SettingsLine(loan), kDefaultLine);

  SetUserSettings(loan);
  EXPECT_EQ(loan.MonitorType, "M");
  EXPECT_EQ(loan.PrinterType, "L");
  EXPECT_EQ(loan.ColorMainText, 7);
  EXPECT_EQ(loan.ColorTitle, 14);
  EXPECT_EQ(loan.SettingsSpare, 4.0f);
  EXPECT_EQ(loan.HeadingMode, "X");
  EXPECT_EQ(loan.CoverShowsDate, "N");
  EXPECT_EQ(SettingsLine(loan), kUserLine);

  loan.PrinterType = "II";
  loan.ColorSpare = 2.5;
  LoanRecord again;
  ReadSettings(SettingsLine(loan), again);
  EXPECT_EQ(again.PrinterType, "II");
  EXPECT_EQ(again.ColorSpare, 2.5);
}

TEST(SettingsFile, TooFewValuesIsEndOfFileAndChangesNothing) {
  const std::string first18 = Line({kUserValues.begin(), kUserValues.end() - 1});
  const std::string first18Comma = first18.substr(0, first18.size() - 2) + ",\r\n";
  // A file far longer than a settings line is damaged as a whole.
  const std::string overlong = kUserLine + std::string(5000, ' ');
  for (const std::string& text : {std::string(), std::string("\r\n"), first18, first18Comma, overlong}) {
    LoanRecord loan;
    ApplyDefaultSettings(loan);
    try {
      ReadSettings(text, loan);
      ADD_FAILURE() << "no error for " << text;
    } catch (const RuntimeError& error) {
      EXPECT_EQ(error.number, 62) << text;
    }
    EXPECT_EQ(SettingsLine(loan), kDefaultLine) << text;
  }
}

struct DamageCase {
  std::string what;
  std::vector<std::pair<int, std::string>> damaged;   // value index, text in the file
  std::vector<std::pair<int, std::string>> expected;  // value index, text written back
};

// A damaged value takes its default; the other values are kept.
TEST(SettingsFile, DamagedValuesTakeTheirDefaults) {
  const std::vector<DamageCase> cases = {
      {"text for a colour", {{3, "abc"}}, {{3, "3"}}},
      {"empty colour", {{14, ""}}, {{14, "15"}}},
      {"colour above 31", {{4, "32"}}, {{4, "15"}}},
      {"colour rounding to 32", {{12, "31.6"}}, {{12, "26"}}},
      {"negative colour", {{11, "-1"}}, {{11, "28"}}},
      {"hex colour", {{6, "&H1F"}}, {{6, "11"}}},
      {"overflowing colour", {{9, "1E400"}}, {{9, "7"}}},
      {"number with junk after it", {{13, "5x"}}, {{13, "0"}}},
      {"unknown monitor", {{0, "\"X\""}}, {{0, "\"C\""}}},
      {"lower-case printer", {{1, "\"i\""}}, {{1, "\"I\""}}},
      {"unknown printer", {{1, "\"III\""}}, {{1, "\"I\""}}},
      {"empty paper feed", {{2, "\"\""}}, {{2, "\"T\""}}},
      {"text for the spare number", {{15, "\"x\""}}, {{15, "0"}}},
      // A text holding a double quote could never be written back as it was.
      {"quote inside a text", {{16, "X\"Y"}}, {{16, "\"D\""}}},
      {"unclosed quote", {{18, "\"N"}}, {{18, "\"Y\""}}},
      {"black on black main text", {{3, "0"}}, {{3, "3"}}},
      {"blinking black on black", {{3, "16"}}, {{3, "3"}}},
      {"highlight on its own background", {{4, "8"}, {7, "8"}}, {{4, "15"}, {7, "8"}}},
      {"menu text on menu background", {{10, "3"}}, {{10, "0"}}},
      // The default text colour is the background too: the background goes as well.
      {"default text on that background", {{3, "3"}, {7, "3"}}, {{3, "3"}, {7, "1"}}},
      // ...and the background's default then meets the highlight in turn.
      {"reset meeting another pair", {{3, "3"}, {4, "1"}, {7, "3"}}, {{3, "3"}, {4, "15"}, {7, "1"}}},
  };
  for (const DamageCase& c : cases) {
    std::vector<std::string> file = kUserValues, expected = kUserValues;
    for (const auto& [index, text] : c.damaged) file[index] = text;
    for (const auto& [index, text] : c.expected) expected[index] = text;
    LoanRecord loan;
    ApplyDefaultSettings(loan);
    ReadSettings(Line(file), loan);
    EXPECT_EQ(SettingsLine(loan), Line(expected)) << c.what;
  }
}

TEST(SettingsFile, OtherWaysOfWritingTheValuesAreRead) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"blanks around values", Line(kUserValues, " , ")},
      {"one value per line", Line(kUserValues, "\r\n")},
      {"unix line ends", Line(kUserValues, "\n")},
      {"values after the 19th", kUserLine.substr(0, kUserLine.size() - 2) + ",1,\"Z\"\r\n"},
      {"no line end", kUserLine.substr(0, kUserLine.size() - 2)},
      {"end-of-file mark", kUserLine + "\x1a garbage"},
      {"unquoted texts", "M,L,S,7,14,2,13,0,0,3,15,20,21,5,14,4,X,N,N"},
      {"number forms", "\"M\",\"L\",\"S\",7.0,+14,2E0,1.3D1,0,.0,3,15,20,21,5,14,4.,\"X\",\"N\",\"N\""},
      {"text after a closing quote", "\"M\"junk,\"L\",\"S\",7,14,2,13,0,0,3,15,20,21,5,14,4,\"X\",\"N\",\"N\""},
  };
  for (const auto& [what, text] : cases) {
    LoanRecord loan;
    ApplyDefaultSettings(loan);
    ReadSettings(text, loan);
    EXPECT_EQ(SettingsLine(loan), kUserLine) << what;
  }
}

// Every colour drawn on a background stays visible on it: a colour that
// matches its background (blink aside) takes its default.
TEST(SettingsFile, EveryColourDrawnOnABackgroundStaysVisible) {
  const std::vector<DamageCase> cases = {
      {"title on the menu background", {{14, "3"}}, {{14, "15"}}},
      {"blinking title on the menu background", {{14, "19"}}, {{14, "15"}}},
      {"blinking YES on the menu background", {{11, "19"}}, {{11, "28"}}},
      {"NO on the menu background", {{12, "3"}}, {{12, "26"}}},
      {"interest bars on the main background", {{6, "0"}}, {{6, "11"}}},
      // The bars are drawn on the menu background, not the main one.
      {"principal bars on the menu background", {{5, "19"}}, {{5, "0"}}},
      {"black principal bars on a black main background", {{5, "0"}}, {{5, "0"}}},
      {"every colour 1",
       {{3, "1"},
        {4, "1"},
        {5, "1"},
        {6, "1"},
        {7, "1"},
        {8, "1"},
        {9, "1"},
        {10, "1"},
        {11, "1"},
        {12, "1"},
        {13, "1"},
        {14, "1"}},
       {{3, "3"},
        {4, "15"},
        {5, "0"},
        {6, "11"},
        {7, "1"},
        {8, "1"},
        {9, "1"},
        {10, "0"},
        {11, "28"},
        {12, "26"},
        {13, "1"},
        {14, "15"}}},
  };
  for (const DamageCase& c : cases) {
    std::vector<std::string> file = kUserValues, expected = kUserValues;
    for (const auto& [index, text] : c.damaged) file[index] = text;
    for (const auto& [index, text] : c.expected) expected[index] = text;
    LoanRecord loan;
    ApplyDefaultSettings(loan);
    ReadSettings(Line(file), loan);
    EXPECT_EQ(SettingsLine(loan), Line(expected)) << c.what;
  }
}

// The monochrome palette draws black principal bars on the grey report body,
// beside a black main background: saved and started again, it is the same.
TEST(SettingsFile, MonochromeSettingsComeBackUnchanged) {
  const std::string monochrome = "\"M\",\"I\",\"S\",7,15,0,15,0,0,7,0,16,16,0,0,0,\"D\",\"Y\",\"Y\"\r\n";
  LoanRecord loan;
  ApplyDefaultSettings(loan);
  ReadSettings(monochrome, loan);
  EXPECT_EQ(SettingsLine(loan), monochrome);
}

// The program at start-up: LoadSettings through the scripted console.
struct StartUp : ::testing::Test {
  static void ExpectDefaultsWritten(TestProgram& p) {
    EXPECT_EQ(p.disk.files[kSettingsFile], kDefaultLine);
    EXPECT_EQ(SettingsOf(p.loan), kDefaultLine);
  }
  static void GiveUserSettingsInMemory(TestProgram& p) { SetUserSettings(p.loan); }
};

TEST_F(StartUp, AMissingFileIsCreatedWithTheDefaults) {
  TestProgram p;
  GiveUserSettingsInMemory(p);
  ASSERT_TRUE(p.Run(LoadSettings)) << p.Dump();
  ExpectDefaultsWritten(p);
  EXPECT_EQ(p.disk.writes, 1);
  EXPECT_EQ(p.Row(1), std::string(80, ' '));  // nothing to tell
}

// A file that is there but holds no settings line (it may be the user's
// own, reached through a link) is left exactly as it is: the program runs
// with the defaults, or with the values of a valid first line, and says so
// once, waiting for a key.
TEST_F(StartUp, APresentFileThatIsNoSettingsLineIsLeftAsItIs) {
  const std::string blankLines(5000, '\n');
  struct Case {
    std::string what;
    std::string content;
    std::string used;      // the settings the program runs with
    std::string shownUse;  // row 2
  };
  const std::vector<Case> cases = {
      {"empty file", "", kDefaultLine, "The default settings are used."},
      {"18 values", "\"M\",\"L\",\"S\",7,14,2,13,0,0,3,15,20,21,5,14,4,\"X\",\"N\"\r\n", kDefaultLine,
       "The default settings are used."},
      {"notes of the user", std::string(5000, 'x') + "\n", kDefaultLine, "The default settings are used."},
      {"a valid line and 5000 blank lines", kUserLine + blankLines, kUserLine,
       "The settings of its first line are used."},
  };
  for (const Case& c : cases) {
    TestProgram waiting;
    waiting.disk.files[kSettingsFile] = c.content;
    EXPECT_FALSE(waiting.Run(LoadSettings)) << c.what;  // waits for the key
    EXPECT_EQ(waiting.Text(1, 1, 55), "COVER5.DAT is not a settings file; it is left as it is.") << c.what;
    EXPECT_EQ(waiting.Text(2, 1, static_cast<int>(c.shownUse.size())), c.shownUse) << c.what;

    TestProgram p({"Enter"});
    GiveUserSettingsInMemory(p);
    p.disk.files[kSettingsFile] = c.content;
    ASSERT_TRUE(p.Run(LoadSettings)) << c.what << "\n" << p.Dump();
    EXPECT_EQ(SettingsOf(p.loan), c.used) << c.what;
    EXPECT_EQ(p.disk.files[kSettingsFile], c.content) << c.what;
    EXPECT_EQ(p.disk.writes, 0) << c.what;
    EXPECT_EQ(p.Row(1), std::string(80, ' ')) << c.what;  // cleared after the key
  }
}

// A name taken by something that cannot be read (a link that leads nowhere,
// a pipe) is never written through: a planted link would make a mere start
// create or replace the file it names.
TEST_F(StartUp, ANameTakenByWhatCannotBeReadIsNotWritten) {
  TestProgram waiting;
  waiting.disk.entries.insert(kSettingsFile);
  EXPECT_FALSE(waiting.Run(LoadSettings));
  EXPECT_EQ(waiting.Text(1, 1, 63), "COVER5.DAT is not a file that can be read; it is left as it is.");

  TestProgram p({"Enter"});
  GiveUserSettingsInMemory(p);
  p.disk.entries.insert(kSettingsFile);
  ASSERT_TRUE(p.Run(LoadSettings)) << p.Dump();
  EXPECT_EQ(SettingsOf(p.loan), kDefaultLine);
  EXPECT_EQ(p.disk.writes, 0);
  EXPECT_TRUE(p.disk.files.empty());
}

// Defaults that cannot be written: the user is told once and goes on with
// them; the load asks nothing again.
TEST_F(StartUp, DefaultsThatCannotBeWrittenAreUsedInMemory) {
  const std::vector<std::pair<int, std::string>> cases = {
      {70, "Disk Write Protected."},
      {71, "Disk Not Ready."},
      {57, "Disk Basic Input / Output error  # 57 in line number  2 "},
  };
  for (const auto& [number, message] : cases) {
    TestProgram waiting;
    waiting.disk.FailWrites(number, 100);
    EXPECT_FALSE(waiting.Run(LoadSettings)) << number;
    EXPECT_EQ(waiting.Text(1, 1, static_cast<int>(message.size())), message) << number;
    EXPECT_EQ(waiting.Text(2, 1, 60), "COVER5.DAT cannot be written: the default settings are used.") << number;

    TestProgram p({"Enter"});
    GiveUserSettingsInMemory(p);
    p.disk.FailWrites(number, 100);
    ASSERT_TRUE(p.Run(LoadSettings)) << number << "\n" << p.Dump();
    EXPECT_EQ(SettingsOf(p.loan), kDefaultLine) << number;
    EXPECT_EQ(p.disk.writes, 1) << number;
    EXPECT_TRUE(p.disk.files.empty()) << number;
  }
}

TEST_F(StartUp, ExistingFileIsLoadedAndLeftAlone) {
  TestProgram p;
  p.disk.files[kSettingsFile] = kUserLine;
  ASSERT_TRUE(p.Run(LoadSettings));
  EXPECT_EQ(SettingsOf(p.loan), kUserLine);
  EXPECT_EQ(p.disk.writes, 0);
}

struct LoadFailureCase {
  std::string what;
  bool fileExists;  // else the defaults are written, and that write fails
  int number;
  std::string message;  // row 1
  std::string prompt;   // row 3
};

// Each failure shows its screen and waits for a line; after the answer the
// load starts again and ends with the user's settings, or the defaults when
// there was no file.
TEST_F(StartUp, DiskFailuresAreReportedAndTheLoadRetried) {
  const std::vector<LoadFailureCase> cases = {
      {"write-protected while reading", true, 70, "Disk Write Protected.", "Correct and press any key."},
      {"not ready while reading", true, 71, "Disk Not Ready.", "Correct and press any key."},
      {"I/O error while reading", true, 57, "Disk Basic Input / Output error  # 57 in line number  1 ",
       "Correct and press any key.? "},
  };
  for (const LoadFailureCase& c : cases) {
    const auto prepare = [&](TestProgram& p) {
      if (c.fileExists) {
        p.disk.files[kSettingsFile] = kUserLine;
        p.disk.FailReads(c.number);
      } else {
        p.disk.FailWrites(c.number);
      }
    };
    TestProgram waiting;
    prepare(waiting);
    EXPECT_FALSE(waiting.Run(LoadSettings)) << c.what;
    EXPECT_EQ(waiting.Text(1, 1, static_cast<int>(c.message.size()) + 1), c.message + " ") << c.what;
    EXPECT_EQ(waiting.Row(2), std::string(80, ' ')) << c.what;
    EXPECT_EQ(waiting.Text(3, 1, static_cast<int>(c.prompt.size()) + 1), c.prompt + " ") << c.what;
    EXPECT_TRUE(waiting.con.screen.cursorVisible) << c.what;

    TestProgram answered({"typed text", "Enter"});
    prepare(answered);
    ASSERT_TRUE(answered.Run(LoadSettings)) << c.what << "\n" << answered.Dump();
    EXPECT_EQ(answered.Text(1, 1, 80), std::string(80, ' ')) << c.what;  // the screen is cleared again
    EXPECT_EQ(answered.Text(3, 1, 80), std::string(80, ' ')) << c.what;
    if (c.fileExists) {
      EXPECT_EQ(SettingsOf(answered.loan), kUserLine) << c.what;
      EXPECT_EQ(answered.disk.files[kSettingsFile], kUserLine) << c.what;
      EXPECT_EQ(answered.disk.writes, 0) << c.what;
    } else {
      ExpectDefaultsWritten(answered);
      EXPECT_EQ(answered.disk.writes, 2) << c.what;  // the retry found no file and wrote the defaults again
    }
  }
}

TEST_F(StartUp, FileAlreadyOpenIsRetriedWithoutAWordUntilItPersists) {
  TestProgram once;
  once.disk.files[kSettingsFile] = kUserLine;
  once.disk.FailReads(55);
  ASSERT_TRUE(once.Run(LoadSettings));
  EXPECT_EQ(SettingsOf(once.loan), kUserLine);
  EXPECT_EQ(once.Row(1), std::string(80, ' '));

  TestProgram persisting({"Enter"});
  persisting.disk.files[kSettingsFile] = kUserLine;
  persisting.disk.FailReads(55, 100);
  EXPECT_FALSE(persisting.Run(LoadSettings));
  EXPECT_EQ(persisting.Text(1, 1, 56), "Disk Basic Input / Output error  # 55 in line number  1 ");
  EXPECT_LT(persisting.disk.reads, 10);
}

// Saving: the dispatcher's "MENU-MAIN-SAVE" step.
struct Save : ::testing::Test {
  const std::string oldLine = kDefaultLine;
  // Runs SaveSettings with the user's settings in memory and the defaults on the disk.
  struct Outcome {
    bool returned = false;
    bool saved = false;
  };
  Outcome RunSave(TestProgram& p, int failure, int times = 1) {
    SetUserSettings(p.loan);
    p.disk.files[kSettingsFile] = oldLine;
    if (failure) p.disk.FailWrites(failure, times);
    Outcome outcome;
    outcome.returned = p.Run([&](App& app) { outcome.saved = SaveSettings(app); });
    return outcome;
  }
  static std::string Prompt70() { return "Disk Write Protected. Correct and press [Enter]    "; }
  static std::string PromptOther() { return "Disk Not Ready. Correct and press [Enter]     "; }
  static std::string EscLine() { return "                        Press [Esc] to End                      "; }
};

TEST_F(Save, WritesTheLine) {
  TestProgram p;
  const Outcome outcome = RunSave(p, 0);
  EXPECT_TRUE(outcome.returned && outcome.saved);
  EXPECT_EQ(p.disk.files[kSettingsFile], kUserLine);
}

TEST_F(Save, PromptShowsOnRow23AndKeepsTheOldFile) {
  const std::vector<std::tuple<int, std::string, int, int>> cases = {
      {70, Prompt70(), 18, 67},
      {71, PromptOther(), 21, 64},
      {57, PromptOther(), 21, 64},
  };
  for (const auto& [number, prompt, column, cursorColumn] : cases) {
    TestProgram p;
    EXPECT_FALSE(RunSave(p, number).returned) << number;
    EXPECT_EQ(p.Text(23, column, static_cast<int>(prompt.size())), prompt) << number;
    EXPECT_EQ(p.CellAt(23, column).fg, p.loan.ColorHighlightedText) << number;
    EXPECT_EQ(p.CellAt(23, column).bg, p.loan.ColorMainBackground) << number;
    const ScreenModel& s = p.con.screen;
    EXPECT_TRUE(s.cursorVisible) << number;
    EXPECT_EQ(std::make_pair(s.cursorRow, s.cursorColumn), std::make_pair(23, cursorColumn)) << number;
    EXPECT_EQ(std::make_pair(s.cursorStartLine, s.cursorStopLine), std::make_pair(6, 7)) << number;
    EXPECT_EQ(p.disk.files[kSettingsFile], oldLine) << number;
  }
}

TEST_F(Save, RetryKeysSaveAndGiveUpKeysReturnToTheCustomizeMenu) {
  struct KeyCase {
    std::vector<std::string> keys;
    bool saved;
  };
  const std::vector<KeyCase> cases = {
      {{"Enter"}, true}, {{"Down"}, true},  {{"Right"}, true},         {{"x", "Esc", "Space", "Enter"}, true},
      {{"Up"}, false},   {{"Left"}, false}, {{"Home", "Left"}, false},
  };
  for (const KeyCase& c : cases) {
    const std::string name = c.keys.back();
    TestProgram p;
    p.platform.Type(c.keys);
    p.loan.StateCode = "MENU-MAIN-SAVE";
    const Outcome outcome = RunSave(p, 70);
    ASSERT_TRUE(outcome.returned) << name << "\n" << p.Dump();
    EXPECT_EQ(outcome.saved, c.saved) << name;
    EXPECT_EQ(p.Text(23, 4, 4), "    ") << name;
    EXPECT_EQ(p.Text(23, 8, 64), EscLine()) << name;
    EXPECT_EQ(p.CellAt(23, 38).fg, p.loan.ColorMainText) << name;
    EXPECT_EQ(SettingsOf(p.loan), kUserLine) << name;  // nothing lost in memory
    if (c.saved) {
      EXPECT_EQ(p.disk.files[kSettingsFile], kUserLine) << name;
      EXPECT_EQ(p.loan.StateCode, "MENU-MAIN-SAVE") << name;
      EXPECT_FALSE(p.con.screen.cursorVisible) << name;
    } else {
      EXPECT_EQ(p.disk.files[kSettingsFile], oldLine) << name;
      EXPECT_EQ(p.loan.StateCode, "MAIN-MENU-CUST") << name;
    }
  }
}

TEST_F(Save, AfterGivingUpALaterSaveSucceeds) {
  TestProgram p({"Up"});
  ASSERT_FALSE(RunSave(p, 70).saved);
  bool saved = false;
  ASSERT_TRUE(p.Run([&](App& app) { saved = SaveSettings(app); }));
  EXPECT_TRUE(saved);
  EXPECT_EQ(p.disk.files[kSettingsFile], kUserLine);
}

TEST_F(Save, RetryThatFailsAgainAsksAgain) {
  TestProgram p({"Enter"});
  EXPECT_FALSE(RunSave(p, 70, 2).returned);
  EXPECT_EQ(p.Text(23, 18, static_cast<int>(Prompt70().size())), Prompt70());
  EXPECT_EQ(p.disk.writes, 2);
}

TEST_F(Save, F1ShowsTheHintThenTheSamePrompt) {
  TestProgram hint({"F1"});
  EXPECT_FALSE(RunSave(hint, 70).returned);
  EXPECT_EQ(hint.Text(22, 4, 74), "     Is the Program disk in the correct drive with the door closed and    ");
  EXPECT_EQ(hint.Text(23, 4, 74), "  the write protect tab removed? Correct and press [Enter] to proceed.    ");
  EXPECT_EQ(hint.Text(24, 4, 74), std::string(74, ' '));
  EXPECT_EQ(hint.CellAt(23, 56).fg, hint.loan.ColorHighlightedText);  // "Enter"
  EXPECT_EQ(hint.CellAt(23, 55).fg, hint.loan.ColorMainText);         // the brackets
  EXPECT_EQ(hint.CellAt(23, 61).fg, hint.loan.ColorMainText);

  TestProgram again({"F1", "x"});
  EXPECT_FALSE(RunSave(again, 70).returned);
  EXPECT_EQ(again.Text(22, 4, 74), std::string(74, ' '));
  EXPECT_EQ(again.Text(23, 8, 64), std::string(10, ' ') + Prompt70() + "   ");
}

TEST_F(Save, FileAlreadyOpenIsSavedAgainWithoutAPrompt) {
  TestProgram p;
  const Outcome outcome = RunSave(p, 55);
  EXPECT_TRUE(outcome.returned && outcome.saved);
  EXPECT_EQ(p.disk.files[kSettingsFile], kUserLine);
}

// The whole program: start-up on a write-protected disk, and the save step
// of the dispatch loop.
TEST(SettingsThroughTheDispatcher, WriteProtectedStartUpGoesOnToTheMainMenu) {
  TestProgram p({"Enter"});
  p.disk.FailWrites(70, 100);
  EXPECT_FALSE(p.Run(RunProgram));  // waits in the main menu
  EXPECT_EQ(p.disk.files.count(kSettingsFile), 0u);
  EXPECT_EQ(p.Dump().find("Disk Write Protected."), std::string::npos) << p.Dump();
  EXPECT_NE(p.Dump().find("Customize"), std::string::npos) << p.Dump();
}

TEST(SettingsThroughTheDispatcher, SaveFailureEndsInTheCustomizeMenu) {
  for (const bool retry : {true, false}) {
    TestProgram p({retry ? "Enter" : "Up"});
    SetUserSettings(p.loan);
    p.disk.files[kSettingsFile] = kDefaultLine;
    p.disk.FailWrites(70);
    p.loan.StateCode = "MENU-MAIN-SAVE";
    EXPECT_FALSE(p.Run(DispatchOnce));  // waits in the customize menu
    EXPECT_NE(p.Dump().find("CUSTOMIZE MENU"), std::string::npos) << p.Dump();
    EXPECT_EQ(p.disk.files[kSettingsFile], retry ? kUserLine : kDefaultLine) << retry;
    EXPECT_EQ(SettingsOf(p.loan), kUserLine) << retry;
  }
}

}  // namespace
}  // namespace amortix
