#include "platform/printer_device.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "console/runtime_error.h"
#include "tests/testkit/command_run.h"
#include "tests/testkit/pdf_probe.h"

namespace amortix {
namespace {

namespace fs = std::filesystem;

class PrinterDeviceTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name together keep tests apart when several run at once. An
    // earlier process may have had the same id, so leftovers are removed before the directory is
    // made.
    dir_ = fs::temp_directory_path() / ("amortix_printer_" + std::to_string(::getpid()) + "_" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  static std::string Contents(const std::string& path) { return testkit::FileContents(path); }
  // The error number a report of `bytes` fails with, from Write or Finish; 0 when it succeeds.
  static int ReportError(SpoolPrinter& printer, const std::string& bytes) {
    // Both calls sit in one try because a stream can fail at the first byte, while a PDF is not
    // written before Finish. An exception of another type is not caught here and fails the test.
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
  // Fields left out of the braces take their defaults, so this comparison also requires isPdf and
  // isDirectory to be false.
  EXPECT_EQ(PrinterTargetFromSetting(nullptr), (PrinterTarget{false, "LPT1.PRN"}));
  EXPECT_EQ(PrinterTargetFromSetting(""), (PrinterTarget{false, "LPT1.PRN"}));
  EXPECT_EQ(PrinterTargetFromSetting("out/report.txt"), (PrinterTarget{false, "out/report.txt"}));
  EXPECT_EQ(PrinterTargetFromSetting("|lp -o raw"), (PrinterTarget{true, "lp -o raw"}));
  EXPECT_EQ(PrinterTargetFromSetting("|  cat > x"), (PrinterTarget{true, "cat > x"}));
}

TEST(PrinterTargetTest, ADirectoryOrANameEndingInASlashIsADirectoryOfPdfs) {
  const std::string temp = fs::temp_directory_path().string();
  // The temporary directory exists, so it counts as a directory without a closing slash. The name
  // is expected back unchanged, and a directory target has isPdf set as well.
  EXPECT_EQ(PrinterTargetFromSetting(temp.c_str()), (PrinterTarget{false, temp, true, true}));
  EXPECT_EQ(PrinterTargetFromSetting("not/there/"), (PrinterTarget{false, "not/there/", true, true}));
  EXPECT_EQ(PrinterTargetFromSetting("not/there"), (PrinterTarget{false, "not/there", false}));
}

TEST(PrinterTargetTest, ANameEndingInPdfIsAPdf) {
  EXPECT_EQ(PrinterTargetFromSetting("report.pdf"), (PrinterTarget{false, "report.pdf", true}));
  EXPECT_EQ(PrinterTargetFromSetting("Out/REPORT.Pdf"), (PrinterTarget{false, "Out/REPORT.Pdf", true}));
  EXPECT_EQ(PrinterTargetFromSetting("report.pdf.prn"), (PrinterTarget{false, "report.pdf.prn", false}));
  EXPECT_EQ(PrinterTargetFromSetting("pdf"), (PrinterTarget{false, "pdf", false}));
  // The bar is decisive: a command line that happens to end in .pdf stays a command.
  EXPECT_EQ(PrinterTargetFromSetting("|lp report.pdf"), (PrinterTarget{true, "lp report.pdf", false}));
}

TEST_F(PrinterDeviceTest, FileKeepsEveryReportInOrder) {
  const std::string path = Path("LPT1.PRN");
  // The unnamed stream is closed at the end of this statement, so these bytes are in the file
  // before the printer opens it.
  std::ofstream(path, std::ios::binary) << "earlier\r\n";
  SpoolPrinter printer({false, path});
  printer.Write("first\r\n");
  // The length is given because the bytes include a NUL, where a plain C string would end. The 20
  // below is 9 bytes of "earlier", 7 of "first", each with its line end, and these 4.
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
    // An empty write must not count as the first byte of a report. The inner block also runs the
    // destructor before the check that no file appeared.
    printer.Write("");
    printer.Finish();
  }
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(PrinterDeviceTest, CommandReceivesTheWholeReport) {
  const std::string path = Path("piped.prn");
  SpoolPrinter printer({true, "cat > '" + path + "'"});
  std::string big;
  // This comes to about 229,000 bytes, so Write has to go on feeding the pipe while cat drains it.
  for (int i = 0; i < 20000; ++i) big += "line " + std::to_string(i) + "\r\n";  // several pipe buffers
  printer.Write(big);
  printer.Write("\x0c");
  printer.Finish();
  EXPECT_EQ(Contents(path), big + "\x0c");
  // The shell's > empties the file whenever the command starts, so finding "again" alone proves a
  // second run; one continued run would have left it behind the big report.
  printer.Write("again");
  printer.Finish();
  EXPECT_EQ(Contents(path), "again");  // each report is a new run of the command
}

// A printer target made by a function, not in place in the table: g++ 12
// at -O3 takes the strings of aggregates nested in an array's initializer
// for uninitialized when it unrolls their destruction.
PrinterTarget Target(bool isCommand, std::string name, bool isPdf = false, bool isDirectory = false) {
  PrinterTarget target;
  target.isCommand = isCommand;
  target.name = std::move(name);
  target.isPdf = isPdf;
  target.isDirectory = isDirectory;
  return target;
}

// Each failure has its device error number and a message naming the
// destination and the cause.
TEST_F(PrinterDeviceTest, FailuresBecomeDeviceErrorsThatSayWhatFailed) {
  struct Case {
    const char* what;
    PrinterTarget target;
    std::string bytes;
    int number;
    std::string message;  // how the message begins
    // How long the printer waits for a command: a bound against a hang
    // only, for the commands that end by themselves (a busy machine may
    // take seconds to start a shell). The command that never reads is
    // given up on after a short one; it must not end by itself however
    // long the machine keeps the test waiting, or the printer sees a
    // command that ended early instead of one that takes no bytes.
    int timeoutMs = 120000;
  };
  const std::string big(1 << 20, 'x');
  const Case cases[] = {
      {"missing directory", Target(false, Path("missing/LPT1.PRN")), "x", 25,
       "Cannot write " + Path("missing/LPT1.PRN") + ": no such directory"},
      {"a directory", Target(false, dir_.string()), "x", 25, "Cannot write " + dir_.string() + ": it is a directory"},
      {"disk full", Target(false, "/dev/full"), "x", 27, "Cannot write /dev/full: the disk is full"},
      {"command not found", Target(true, "/nonexistent/printer-command"), "x", 25,
       "/nonexistent/printer-command: cannot be run: "},
      {"command ends without reading", Target(true, "true"), big, 25, "true: ended before the report did"},
      {"command fails", Target(true, "cat > /dev/null; echo no queue >&2; exit 3"), "x", 57,
       "cat > /dev/null; echo no queue >&2; exit 3: exited with status 3: no queue"},
      {"command stops taking bytes", Target(true, "sleep 600"), big, 24, "sleep 600: takes no more bytes", 300},
      {"no command", Target(true, ""), "x", 25, "AMORTIX_PRINTER names no command after '|'"},
      {"PDF in a missing directory", Target(false, Path("missing/report.pdf"), true), "x", 25,
       "Cannot write " + Path("missing/report.pdf") + ": no such directory"},
      {"PDF over a directory", Target(false, Path("sub.pdf"), true), "x", 25,
       "Cannot write " + Path("sub.pdf") + ": it is a directory"},
      {"PDFs in a directory under a missing one", Target(false, Path("missing/pdfs/"), true, true), "x", 25,
       "Cannot write " + Path("missing/pdfs/") + ": no such directory"},
  };
  fs::create_directories(dir_ / "sub.pdf");
  for (const Case& c : cases) {
    SpoolPrinter printer(c.target, c.timeoutMs);
    try {
      printer.Write(c.bytes);
      printer.Finish();
      ADD_FAILURE() << c.what << ": no failure";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number, c.number) << c.what;
      EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message) << c.what << ": " << e.what();
    }
  }
}

// The command reads the report and then never ends by itself, however long
// the test is held up on a busy machine.
TEST_F(PrinterDeviceTest, CommandThatDoesNotEndTimesOut) {
  SpoolPrinter printer({true, "cat > /dev/null; sleep 600"}, 200);
  EXPECT_EQ(ReportError(printer, "x"), 24);
}

TEST_F(PrinterDeviceTest, NextReportAfterAFailureOpensAfresh) {
  const std::string path = Path("later/LPT1.PRN");
  SpoolPrinter printer({false, path});
  EXPECT_EQ(ReportError(printer, "lost"), 25);
  fs::create_directories(dir_ / "later");
  // The same printer must recover by itself once the directory exists. Finding just "kept" in the
  // file shows that the bytes of the failed report were dropped, not sent late.
  EXPECT_EQ(ReportError(printer, "kept"), 0);
  EXPECT_EQ(Contents(path), "kept");
}

TEST_F(PrinterDeviceTest, PdfHoldsTheLastCompleteReport) {
  const std::string path = Path("report.pdf");
  SpoolPrinter printer({false, path, true});
  printer.Write("FIRST REPORT\r\n\f");
  printer.Finish();
  // The closing form feed ends page one without starting an empty second page.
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

TEST_F(PrinterDeviceTest, StoppedOrCutShortReportNeverReplacesACompletePdf) {
  const std::string path = Path("report.pdf");
  {
    SpoolPrinter printer({false, path, true});
    printer.Write("COMPLETE REPORT\r\n\f");
    printer.Finish();
    EXPECT_EQ(printer.Outcome(), "Report written to " + path);
    printer.Write("STOPPED REPORT\r\n\f");
    printer.Stopped();
    EXPECT_EQ(printer.Outcome(), "Report stopped; " + path + " keeps the last complete report");
    printer.Write("CUT SHORT\r\n");  // the program ends in the middle of it
  }
  // The printer is gone by now, so this also covers what its destructor did with the unfinished
  // report.
  EXPECT_NE(testkit::PdfPageText(path, 1).find("COMPLETE REPORT"), std::string::npos);
  // With no earlier PDF at the path there is nothing to keep, so the outcome has a different
  // wording and no file may appear.
  SpoolPrinter fresh({false, Path("nothing.pdf"), true});
  fresh.Write("STOPPED\r\n");
  fresh.Stopped();
  EXPECT_FALSE(fs::exists(Path("nothing.pdf")));
  EXPECT_EQ(fresh.Outcome(), "Report stopped; no PDF written");
}

TEST_F(PrinterDeviceTest, StoppedReportToAStreamKeepsWhatWasSent) {
  const std::string path = Path("LPT1.PRN");
  SpoolPrinter printer({false, path});
  printer.Write("half\r\n\f");
  printer.Stopped();
  // Bytes for a plain file cannot be taken back, so a stopped report leaves its first part there,
  // unlike a PDF.
  EXPECT_EQ(Contents(path), "half\r\n\f");
  EXPECT_EQ(printer.Outcome(), "Report stopped; what was printed went to " + path);
  SpoolPrinter command({true, "cat > /dev/null"});
  command.Write("x");
  command.Finish();
  EXPECT_EQ(command.Outcome(), "Report sent to cat > /dev/null");
}

// Two reports into a directory give two files; a third of the same name
// takes "-2"; each PDF's title names the loan and the report.
TEST_F(PrinterDeviceTest, DirectoryGetsEveryReportAsItsOwnPdf) {
  const std::string directory = Path("reports/");  // not there yet: made for the first report
  SpoolPrinter printer(PrinterTargetFromSetting(directory.c_str()));
  const auto print = [&](const std::string& report, const std::string& title, const std::string& text) {
    // Begin comes first because the job supplies the names: loan and report word make the file
    // name, loan and title make the PDF's title.
    printer.Begin({"HOME", report, title});
    printer.Write(text + "\r\n\f");
    printer.Finish();
    return printer.Outcome();
  };
  EXPECT_EQ(print("loan", "Loan and Savings Report", "FIRST"), "Report written to " + directory + "HOME loan.pdf");
  EXPECT_EQ(print("schedule", "Amortize Schedule", "SECOND"), "Report written to " + directory + "HOME schedule.pdf");
  EXPECT_EQ(print("loan", "Loan and Savings Report", "THIRD"), "Report written to " + directory + "HOME loan-2.pdf");
  printer.Begin({"HOME", "loan", "Loan and Savings Report"});
  printer.Write("STOPPED\r\n");
  printer.Stopped();
  EXPECT_EQ(testkit::PdfPageText(directory + "HOME loan.pdf", 1).find("FIRST") != std::string::npos, true);
  EXPECT_EQ(testkit::PdfPageText(directory + "HOME loan-2.pdf", 1).find("THIRD") != std::string::npos, true);
  EXPECT_EQ(testkit::PdfInfo(directory + "HOME schedule.pdf", "Title"), "HOME: Amortize Schedule");
  // Counting the entries would also reveal an empty file claimed for the stopped report or a
  // temporary file left behind.
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(directory)) ++files;
  EXPECT_EQ(files, 3u);  // the stopped report left nothing
}

TEST(PdfFileNameTest, LoanNameAndReportMakeASafeName) {
  struct Case {
    PrintJob job;
    std::string name;
  };
  // In "../up/down" the first dot becomes '_', the second stays, and both slashes become '_',
  // which gives "_._up_down". A name of blanks counts as no name, so no blank is left before the
  // report word.
  const Case cases[] = {
      {{"HOME", "loan", ""}, "HOME loan.pdf"},
      {{"  Lake house ", "schedule", ""}, "Lake house schedule.pdf"},
      {{"", "accelerated", ""}, "accelerated.pdf"},
      {{"   ", "loan", ""}, "loan.pdf"},
      {{"../up/down", "loan", ""}, "_._up_down loan.pdf"},
      {{"Caf\x82\x01", "loan", ""}, "Caf\xc3\xa9\xe2\x98\xba loan.pdf"},  // CP437 as UTF-8: é and the face of code 1
  };
  for (const Case& c : cases) EXPECT_EQ(PdfFileNameFor(c.job), c.name) << c.job.loanName;
}

TEST_F(PrinterDeviceTest, PdfComesOnTheChosenPaperWithItsTitle) {
  const std::string path = Path("a4.pdf");
  // The timeout is given only to reach the paper argument behind it.
  SpoolPrinter printer({false, path, true}, 30000, render::Paper::A4);
  printer.Begin({"Caf\x82", "schedule", "Amortize Schedule"});
  printer.Write("TEXT\r\n\f");
  printer.Finish();
  // A4 is 210 by 297 mm; at 72 points to 25.4 mm that is 595.276 by 841.89 points.
  EXPECT_EQ(testkit::PdfInfo(path, "Page size"), "595.276 x 841.89 pts (A4)");
  EXPECT_EQ(testkit::PdfInfo(path, "Title"), "Caf\xc3\xa9: Amortize Schedule");
}

TEST_F(PrinterDeviceTest, PdfThatDoesNotFitIsOutOfPaperAndKeepsTheOldOne) {
  const std::string path = Path("report.pdf");
  SpoolPrinter printer({false, path, true});
  printer.Write("GOOD\r\n");
  printer.Finish();
  struct sigaction ignore {
  }, old{};
  // Writing past the file size limit raises SIGXFSZ, which by default ends the process. With the
  // signal ignored the write fails with an error instead, and the printer can report it.
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGXFSZ, &ignore, &old);
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  rlimit limit = saved;
  // Only the soft limit is lowered; the hard limit stays, so the process may raise the soft one
  // again afterwards.
  limit.rlim_cur = 1000;  // the file system takes no more than this
  ::setrlimit(RLIMIT_FSIZE, &limit);
  // ReportError turns the exception into a number, so control reaches the two calls that restore
  // the limit and the signal. They come before the checks because the limit applies to every file
  // this process writes.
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
    // The reader must exist before the printer opens the FIFO. O_NONBLOCK lets this open return at
    // once although there is no writer yet.
    const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    SpoolPrinter printer({false, path}, 200);
    EXPECT_EQ(ReportError(printer, "small\r\n"), 0);
    char got[16] = {};
    // The 7 bytes are "small" and its line end. Reading them empties the FIFO before the big
    // report.
    EXPECT_EQ(::read(reader, got, sizeof got), 7);
    EXPECT_EQ(ReportError(printer, big), 24);  // the reader stays but reads nothing
    ::close(reader);
  }
  {
    const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    SpoolPrinter printer({false, path}, 200);
    // This first byte opens the FIFO while it still has a reader. Closing the reader afterwards
    // makes the next write fail on an open device, a different path from a FIFO that cannot be
    // opened.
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
  // Only the target is looked at. The device opens on the first byte of a report, so no print
  // command is started here.
  EXPECT_EQ(PrinterFromEnvironment()->Target(), (PrinterTarget{true, "lp -o raw"}));
  ::unsetenv("AMORTIX_PRINTER");
  EXPECT_EQ(PrinterFromEnvironment()->Target(), (PrinterTarget{false, "LPT1.PRN"}));
}

}  // namespace
}  // namespace amortix
