#include "platform/printer_device.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "console/runtime_error.h"

namespace amortix {
namespace {

namespace fs = std::filesystem;

class PrinterDeviceTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("amortix_printer_" + std::to_string(::getpid()) + "_" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  static std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The error number a report of `bytes` fails with, from Write or Finish; 0 when it succeeds.
  static int ReportError(SpoolPrinter& printer, const std::string& bytes) {
    try {
      printer.Write(bytes);
      printer.Finish();
    } catch (const RuntimeError& e) {
      EXPECT_NE(std::string(e.what()), "");
      return e.number;
    }
    return 0;
  }

  fs::path dir_;
};

TEST(PrinterTargetTest, ReadsTheSetting) {
  EXPECT_EQ(PrinterTargetFromSetting(nullptr), (PrinterTarget{false, "LPT1.PRN"}));
  EXPECT_EQ(PrinterTargetFromSetting(""), (PrinterTarget{false, "LPT1.PRN"}));
  EXPECT_EQ(PrinterTargetFromSetting("out/report.txt"), (PrinterTarget{false, "out/report.txt"}));
  EXPECT_EQ(PrinterTargetFromSetting("|lp -o raw"), (PrinterTarget{true, "lp -o raw"}));
  EXPECT_EQ(PrinterTargetFromSetting("|  cat > x"), (PrinterTarget{true, "cat > x"}));
}

TEST_F(PrinterDeviceTest, FileKeepsEveryReportInOrder) {
  const std::string path = Path("LPT1.PRN");
  std::ofstream(path, std::ios::binary) << "earlier\r\n";
  SpoolPrinter printer({false, path});
  printer.Write("first\r\n");
  printer.Write(std::string("\x1bL\x00\xff", 4));
  printer.Finish();
  printer.Write("second\r\n\x0c");
  printer.Finish();
  EXPECT_EQ(Contents(path), std::string("earlier\r\nfirst\r\n\x1bL\x00\xff", 20) + "second\r\n\x0c");
}

TEST_F(PrinterDeviceTest, NothingPrintedOpensNothing) {
  const std::string path = Path("never.prn");
  {
    SpoolPrinter printer({false, path});
    printer.Write("");
    printer.Finish();
  }
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(PrinterDeviceTest, CommandReceivesTheWholeReport) {
  const std::string path = Path("piped.prn");
  SpoolPrinter printer({true, "cat > '" + path + "'"});
  std::string big;
  for (int i = 0; i < 20000; ++i) big += "line " + std::to_string(i) + "\r\n";  // several pipe buffers
  printer.Write(big);
  printer.Write("\x0c");
  printer.Finish();
  EXPECT_EQ(Contents(path), big + "\x0c");
  printer.Write("again");
  printer.Finish();
  EXPECT_EQ(Contents(path), "again");  // each report is a new run of the command
}

TEST_F(PrinterDeviceTest, FailuresBecomeDeviceErrors) {
  struct Case {
    const char* what;
    PrinterTarget target;
    std::string bytes;
    int number;
  };
  const std::string big(1 << 20, 'x');
  const Case cases[] = {
      {"missing directory", {false, Path("missing/LPT1.PRN")}, "x", 25},
      {"a directory", {false, dir_.string()}, "x", 25},
      {"disk full", {false, "/dev/full"}, "x", 27},
      {"command not found", {true, "/nonexistent/printer-command"}, "x", 25},
      {"command ends without reading", {true, "true"}, big, 25},
      {"command fails", {true, "cat > /dev/null; exit 3"}, "x", 57},
      {"command stops taking bytes", {true, "sleep 5"}, big, 24},
      {"no command", {true, ""}, "x", 25},
  };
  for (const Case& c : cases) {
    SpoolPrinter printer(c.target, 300);
    EXPECT_EQ(ReportError(printer, c.bytes), c.number) << c.what;
  }
}

TEST_F(PrinterDeviceTest, CommandThatDoesNotEndTimesOut) {
  SpoolPrinter printer({true, "cat > /dev/null; sleep 5"}, 200);
  EXPECT_EQ(ReportError(printer, "x"), 24);
}

TEST_F(PrinterDeviceTest, NextReportAfterAFailureOpensAfresh) {
  const std::string path = Path("later/LPT1.PRN");
  SpoolPrinter printer({false, path});
  EXPECT_EQ(ReportError(printer, "lost"), 25);
  fs::create_directories(dir_ / "later");
  EXPECT_EQ(ReportError(printer, "kept"), 0);
  EXPECT_EQ(Contents(path), "kept");
}

TEST_F(PrinterDeviceTest, EnvironmentNamesTheTarget) {
  ::setenv("AMORTIX_PRINTER", "|lp -o raw", 1);
  EXPECT_EQ(PrinterFromEnvironment()->Target(), (PrinterTarget{true, "lp -o raw"}));
  ::unsetenv("AMORTIX_PRINTER");
  EXPECT_EQ(PrinterFromEnvironment()->Target(), (PrinterTarget{false, "LPT1.PRN"}));
}

}  // namespace
}  // namespace amortix
