#include "platform/printer_device.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "console/runtime_error.h"
#include "tests/testkit/pdf_probe.h"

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

TEST(PrinterTargetTest, ANameEndingInPdfIsAPdf) {
  EXPECT_EQ(PrinterTargetFromSetting("report.pdf"), (PrinterTarget{false, "report.pdf", true}));
  EXPECT_EQ(PrinterTargetFromSetting("Out/REPORT.Pdf"), (PrinterTarget{false, "Out/REPORT.Pdf", true}));
  EXPECT_EQ(PrinterTargetFromSetting("report.pdf.prn"), (PrinterTarget{false, "report.pdf.prn", false}));
  EXPECT_EQ(PrinterTargetFromSetting("pdf"), (PrinterTarget{false, "pdf", false}));
  EXPECT_EQ(PrinterTargetFromSetting("|lp report.pdf"), (PrinterTarget{true, "lp report.pdf", false}));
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
      {"PDF in a missing directory", {false, Path("missing/report.pdf"), true}, "x", 25},
      {"PDF over a directory", {false, dir_.string() + "/sub.pdf", true}, "x", 25},
  };
  fs::create_directories(dir_ / "sub.pdf");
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

TEST_F(PrinterDeviceTest, PdfHoldsTheLastCompleteReport) {
  const std::string path = Path("report.pdf");
  SpoolPrinter printer({false, path, true});
  printer.Write("FIRST REPORT\r\n\f");
  printer.Finish();
  ASSERT_EQ(testkit::PdfPageCount(path), 1);
  printer.Write("SECOND REPORT\r\n\fits second page\r\n");
  EXPECT_NE(testkit::PdfPageText(path, 1).find("FIRST REPORT"), std::string::npos);  // untouched until finished
  printer.Write("\f");
  printer.Finish();
  ASSERT_EQ(testkit::PdfPageCount(path), 2);
  EXPECT_NE(testkit::PdfPageText(path, 1).find("SECOND REPORT"), std::string::npos);
  EXPECT_NE(testkit::PdfPageText(path, 2).find("its second page"), std::string::npos);
  printer.Finish();  // nothing printed since: the PDF stays
  EXPECT_EQ(testkit::PdfPageCount(path), 2);
}

TEST_F(PrinterDeviceTest, PdfOfAReportCutShortHoldsWhatWasSent) {
  const std::string path = Path("report.pdf");
  { SpoolPrinter({false, path, true}).Write("HALF A REPORT\r\n"); }
  EXPECT_NE(testkit::PdfPageText(path, 1).find("HALF A REPORT"), std::string::npos);
  { SpoolPrinter printer({false, Path("nothing.pdf"), true}); }
  EXPECT_FALSE(fs::exists(Path("nothing.pdf")));
}

TEST_F(PrinterDeviceTest, PdfThatDoesNotFitIsOutOfPaperAndKeepsTheOldOne) {
  const std::string path = Path("report.pdf");
  SpoolPrinter printer({false, path, true});
  printer.Write("GOOD\r\n");
  printer.Finish();
  struct sigaction ignore {
  }, old{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGXFSZ, &ignore, &old);
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  rlimit limit = saved;
  limit.rlim_cur = 1000;  // the file system takes no more than this
  ::setrlimit(RLIMIT_FSIZE, &limit);
  const int number = ReportError(printer, "TOO BIG\r\n");
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::sigaction(SIGXFSZ, &old, nullptr);
  EXPECT_EQ(number, 27);
  EXPECT_NE(testkit::PdfPageText(path, 1).find("GOOD"), std::string::npos);
  EXPECT_EQ(ReportError(printer, "NEXT\r\n"), 0);  // the failed report's bytes are not carried over
  EXPECT_EQ(testkit::PdfPageText(path, 1).find("TOO BIG"), std::string::npos);
}

TEST_F(PrinterDeviceTest, FifoWithoutReaderIsNotReady) {
  const std::string path = Path("fifo");
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  SpoolPrinter printer({false, path}, 300);
  EXPECT_EQ(ReportError(printer, "x"), 25);  // at once, not blocked in open
}

TEST_F(PrinterDeviceTest, FifoReaderThatStopsReadingOrLeavesIsAFailure) {
  const std::string path = Path("fifo");
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  const std::string big(1 << 20, 'x');  // far more than the FIFO holds
  {
    const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    SpoolPrinter printer({false, path}, 200);
    EXPECT_EQ(ReportError(printer, "small\r\n"), 0);
    char got[16] = {};
    EXPECT_EQ(::read(reader, got, sizeof got), 7);
    EXPECT_EQ(ReportError(printer, big), 24);  // the reader stays but reads nothing
    ::close(reader);
  }
  {
    const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    SpoolPrinter printer({false, path}, 200);
    printer.Write("x");
    ::close(reader);
    int number = 0;
    try {
      printer.Write("y");  // would raise SIGPIPE and end the program
    } catch (const RuntimeError& e) {
      number = e.number;
    }
    EXPECT_EQ(number, 25);
  }
}

TEST_F(PrinterDeviceTest, EnvironmentNamesTheTarget) {
  ::setenv("AMORTIX_PRINTER", "|lp -o raw", 1);
  EXPECT_EQ(PrinterFromEnvironment()->Target(), (PrinterTarget{true, "lp -o raw"}));
  ::unsetenv("AMORTIX_PRINTER");
  EXPECT_EQ(PrinterFromEnvironment()->Target(), (PrinterTarget{false, "LPT1.PRN"}));
}

}  // namespace
}  // namespace amortix
