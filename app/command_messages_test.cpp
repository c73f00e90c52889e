// What the built program says to a command line, as a user meets it: the
// exit status and the first line on standard error, for mistakes and for
// commands that work (which say nothing there). Each line names the word
// that is wrong and what to give instead.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/testkit/command_run.h"
#include "tests/testkit/pdf_probe.h"

namespace amortix {
namespace {

// One loan as a single text record: quoted strings and plain numbers with commas between them and
// CR LF at the end. SetUp writes it out as it stands, so a change here changes the loan that the
// rows naming HOME.LPF work on.
constexpr const char* kLoan =
    "\"Home Loan\",\"M\",100000,30,10,100000,12,877.57,0,0,0,1,1,2027,0,0,0,12,1,0,0,0,1,0,0,0,0,0,0,0,0,0\r\n";

// A loan's terms that `new` takes, with a fixed first payment.
const std::string kTerms = "--amount 100000 --years 30 --rate 5 --first 2027-01-01";

// A row of a test's table. The arguments are shell text, not a list of words: a row may quote a
// word, pipe the output into another command or redirect it, and the shell acts on that before the
// program sees anything. A row with a word that holds blanks or brackets must therefore bring its
// own quotes.
struct Case {
  std::string arguments;
  // The status of the shell line as a whole, which for a row with a pipe is that of the last
  // command in it.
  int status;
  std::string firstLine;  // of standard error; "" for nothing there
};

// Without a newline find gives npos and substr then returns the text whole, so an unterminated
// line and an empty text both come back unchanged.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// GoogleTest builds a new fixture, and with it a new scratch_, for each test. The rows within one
// test share the directory, so a loan file that one row creates is there for the rows after it.
class CommandMessages : public testing::Test {
 protected:
  void SetUp() override {
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before a command opens it. Binary mode keeps the CR LF as written on any platform.
    std::ofstream(scratch_.Path("HOME.LPF"), std::ios::binary) << kLoan;
    // A directory with the name of a loan file, for the row that expects "not a file" although the
    // name alone looks right.
    std::filesystem::create_directory(scratch_.Path("DIR.LPF"));
  }
  // Runs the rows in order. The checks are EXPECT, not ASSERT, so a row that fails is reported and
  // the next ones still run.
  void Expect(const std::vector<Case>& cases) const {
    for (const Case& c : cases) {
      // The exec gives the whole shell line an empty standard input, so that a command which reads
      // it meets its end at once instead of waiting. A redirection put after the arguments would
      // bind to the last command of a pipe and cut it off from the output it should read. The
      // binary's path is quoted against blanks; the arguments are not, so that the shell can
      // interpret them.
      const testkit::CommandResult r =
          testkit::RunIn(scratch_.path, "exec </dev/null; '" AMORTIX_BINARY "' " + c.arguments);
      EXPECT_EQ(r.status, c.status) << c.arguments << "\n" << r.err;
      // Further lines on standard error are not compared; the status check above prints the whole
      // text when it fails.
      EXPECT_EQ(FirstLine(r.err), c.firstLine) << c.arguments;
    }
  }
  testkit::ScratchDirectory scratch_;
};

// Months 0 and 13 lie just outside the range, and 12 in a row that works is its upper end. With
// four payments a year from January, payments fall 12 / 4 = 3 months apart, in months 1, 4, 7 and
// 10: month 13 is out of range, month 3 is in range but has no payment, and month 10 is accepted.
// Rows about the amount, years or rate spell out all three, since kTerms already fixes them.
TEST_F(CommandMessages, NumbersOutsideWhatTheirFieldTakesAreRefused) {
  Expect({
      // The options screen keeps the user in the field (13 becomes 1 there).
      {"new -o - " + kTerms + " --subtotals-month 13", 2,
       "amortix: --subtotals-month 13: Sub-Totals Month 13 is out of range. Enter 1 to 12."},
      {"new -o - " + kTerms + " --subtotals-month 0", 2,
       "amortix: --subtotals-month 0: Sub-Totals Month 0 is out of range. Enter 1 to 12."},
      {"new -o - " + kTerms + " --subtotals-month 2.5", 2, "amortix: --subtotals-month 2.5: not a month from 1 to 12"},
      {"new -o - " + kTerms + " --annual-reduction 100 --annual-month 0", 2,
       "amortix: --annual-month 0: Starting Month 0 is out of range. Enter 1 to 12."},
      {"new -o - " + kTerms + " --annual-reduction 100 --annual-month 13", 2,
       "amortix: --annual-month 13: Starting Month 13 is out of range. Enter 1 to 12."},
      // Quarterly from January: the months that have a payment are listed.
      {"new -o - " + kTerms + " --payments-per-year 4 --annual-reduction 100 --annual-month 13", 2,
       "amortix: --annual-month 13: Starting Month 13 is out of range. Valid Months are 1  4  7  10"},
      {"new -o - " + kTerms + " --payments-per-year 4 --annual-reduction 100 --annual-month 3", 2,
       "amortix: --annual-month 3: Starting Month 3 has no payment. Valid Months are 1  4  7  10"},
      {"new -o - " + kTerms + " --payments-per-year 0", 2,
       "amortix: --payments-per-year 0: Listed options only (1,2,4,6,12,26,52). Please redo."},
      {"new -o - " + kTerms + " --payments-per-year 3", 2,
       "amortix: --payments-per-year 3: Listed options only (1,2,4,6,12,26,52). Please redo."},
      // More decimals than the field has, a sign, an exponent.
      {"new -o - --amount 100000.555 --years 30 --rate 5", 2,
       "amortix: --amount 100000.555: an amount is written like 4200, 4,200 or 4,200.50"},
      {"new -o - --amount 100000 --years 30.1234 --rate 5", 2,
       "amortix: --years 30.1234: not a term in years with up to 3 decimals, such as 30 or 15.5"},
      {"new -o - --amount 100000 --years 30 --rate 5.123456", 2,
       "amortix: --rate 5.123456: not a rate in percent with up to 5 decimals, such as 6.875"},
      {"new -o - --amount -5 --years 30 --rate 5", 2,
       "amortix: --amount -5: an amount is written like 4200, 4,200 or 4,200.50"},
      {"new -o - --amount 1e5 --years 30 --rate 5", 2,
       "amortix: --amount 1e5: an amount is written like 4200, 4,200 or 4,200.50"},
      {"new -o - " + kTerms + " --principal-reduction 5", 2,
       "amortix: --principal-reduction 5: Principal Reduction too small. Please redo."},
      // The loan information screen's limits, with the option they are about.
      {"new -o - --amount 100000 --years 106 --rate 5", 2, "amortix: --years 106: Too many years. Please redo."},
      {"new -o - --amount 100000 --years 30 --rate 91", 2, "amortix: --rate 91: Interest Rate too large. Please redo."},
      // What holds: values inside the ranges.
      {"new -o - " + kTerms + " --subtotals-month 6 --annual-reduction 100 --annual-month 12", 0, ""},
      {"new -o - " + kTerms + " --payments-per-year 4 --annual-reduction 100 --annual-month 10", 0, ""},
  });
}

// A payment solves one unknown. Amount and payment alone leave two open, so that row is refused;
// amount, rate and payment leave only the years. There 900 is enough to pay the loan off, as the
// first month's interest is 100,000 x 5 % / 12 = 416.67. That last row creates NEW.LPF without
// --force, so it also shows that the refused rows before it left no such file behind.
TEST_F(CommandMessages, ALoanWithoutItsTermsSaysWhichToGive) {
  Expect({
      {"new -o NEW.LPF", 2,
       "amortix: the loan's terms are missing: give --amount, --years and --rate, or two of them and --payment"},
      {"new -o NEW.LPF --amount 100000", 2,
       "amortix: --years and --rate are missing: give both, or one of them and --payment to solve the other"},
      {"new -o NEW.LPF --amount 100000 --years 30", 2, "amortix: --rate is missing: give it, or --payment to solve it"},
      {"new -o NEW.LPF --amount 100000 --payment 900", 2,
       "amortix: --years and --rate are missing: with --payment only one of them is solved, so give the other"},
      {"new -q -o NEW.LPF --amount 100000 --rate 5 --payment 900", 0, ""},
  });
}

// The hint in brackets names the help page of the command at fault, or the general one when no
// command was given. Near misses such as shwo and --formt get a suggestion, while bogus gets none.
// OTHER.LPF, a.prn and b.prn do not exist, yet the messages are about the extra word: words are
// judged before files are opened. The quoted 'thirty years' reaches the program as one argument.
// The rows that work, at the end, guard against refusing too much.
TEST_F(CommandMessages, UsageErrorsBlameTheWordThatIsWrong) {
  Expect({
      {"shwo HOME.LPF", 2, "amortix: shwo is not a command; did you mean show? (amortix help lists the commands)"},
      {"reprot HOME.LPF", 2,
       "amortix: reprot is not a command; did you mean report? (amortix help lists the commands)"},
      {"bogus", 2, "amortix: bogus is neither a command nor a loan file (.LPF); amortix help lists the commands"},
      {"help bogus", 2, "amortix: bogus is neither a command nor a loan file (.LPF); amortix help lists the commands"},
      {"report --formt csv HOME.LPF", 2,
       "amortix: report has no option --formt; did you mean --format? (amortix help report gives the usage)"},
      // The unknown option, not the missing file CLI11 would notice first.
      {"show --bogus", 2, "amortix: show has no option --bogus (amortix help show gives the usage)"},
      {"show", 2, "amortix: show: FILE.LPF is required (amortix help show gives the usage)"},
      {"report --jobs abc HOME.LPF", 2,
       "amortix: report: --jobs: abc is not a whole number from 1 to 1024 (amortix help report gives the usage)"},
      {"report --jobs 0 HOME.LPF", 2,
       "amortix: report: --jobs: 0 is not a whole number from 1 to 1024 (amortix help report gives the usage)"},
      {"report --format xls HOME.LPF", 2,
       "amortix: report: --format: xls is not one of text, csv, json, prn, pdf, svg, png (amortix help report gives "
       "the usage)"},
      {"completion tcsh", 2,
       "amortix: completion: SHELL: tcsh is not one of bash, zsh, fish (amortix help completion gives the usage)"},
      // An option at the end, its value left out.
      {"show HOME.LPF --at", 2, "amortix: show: --at needs a value: YYYY-MM-DD (amortix help show gives the usage)"},
      {"report HOME.LPF --files-from", 2,
       "amortix: report: --files-from needs a value: LIST (amortix help report gives the usage)"},
      {"report HOME.LPF -o", 2, "amortix: report: -o needs a value: FILE (amortix help report gives the usage)"},
      {"new -q " + kTerms, 2, "amortix: new: -o FILE.LPF is required (amortix help new gives the usage)"},
      {"refinance HOME.LPF --years 15", 2,
       "amortix: refinance: --rate is required (amortix help refinance gives the usage)"},
      // A command after the loan file, words past the last operand, a value
      // that is no number, an option given twice: said in the same words.
      {"HOME.LPF show", 2,
       "amortix: show comes before its loan files: amortix show HOME.LPF (amortix help show gives the usage)"},
      {"HOME.LPF OTHER.LPF", 2,
       "amortix: OTHER.LPF was not expected: the interactive program opens one loan file (amortix help gives the "
       "usage)"},
      {"render a.prn b.prn c.prn", 2, "amortix: render: b.prn was not expected (amortix help render gives the usage)"},
      {"completion bash zsh", 2, "amortix: completion: zsh was not expected (amortix help completion gives the usage)"},
      {"show --discount x HOME.LPF", 2,
       "amortix: show: --discount x: not a number (amortix help show gives the usage)"},
      {"refinance HOME.LPF --rate 5 --years 'thirty years'", 2,
       "amortix: refinance: --years thirty years: not a number (amortix help refinance gives the usage)"},
      {"report -r loan -r schedule HOME.LPF", 2,
       "amortix: report: --report is given 2 times; it takes one (amortix help report gives the usage)"},
      {"help", 0, ""},
      {"help show", 0, ""},
      {"help help", 0, ""},
      {"report -f csv -r schedule HOME.LPF", 0, ""},
      {"show -f json HOME.LPF", 0, ""},
  });
}

// Status 1 stands for an output that cannot be made (no such directory, a file already there), 2
// for a request or an input that cannot be used. LONGFILENAME has 12 characters where 8 are
// allowed; A-1_(2)! has exactly 8 and passes. home.lpf gets HOME.LPF as a suggestion because
// capitals alone would mend it, which they would not for a name with a blank. The messages put
// quotes around a name that holds blanks.
TEST_F(CommandMessages, FilesAndNamesAreNamedWithWhatIsWrong) {
  // The C++ literal leaves \303 and \264 to the shell's printf, which turns these octal escapes
  // into the bytes c3 and b4 that the expected message writes in hex. The row puts the
  // substitution in double quotes, because single quotes would pass it on as plain text.
  const std::string umlaut = "$(printf 'H\\303\\264me')";  // Hôme in UTF-8
  Expect({
      {"report -o /nonexistent/x.csv HOME.LPF", 1, "amortix: /nonexistent/x.csv: no such directory /nonexistent"},
      {"report -o /nonexistent/x.pdf HOME.LPF", 1, "amortix: /nonexistent/x.pdf: no such directory /nonexistent"},
      {"new -o /nonexistent/NEW.LPF " + kTerms, 1, "amortix: /nonexistent/NEW.LPF: no such directory /nonexistent"},
      {"new -o - " + kTerms + " --name \"" + umlaut + "\"", 2,
       "amortix: --name H\xc3\xb4me: a loan name cannot hold \xc3\xb4; it takes letters A to Z, digits, blanks and "
       "# & ' ( ) * + , - . / : ;"},
      {"new -o - " + kTerms + " --name 'A name far too long for it'", 2,
       "amortix: --name \"A name far too long for it\": a loan name has up to 23 characters, not 26"},
      // Names the Open list shows whole and the Save list can write again.
      {"new -o LONGFILENAME.LPF " + kTerms, 2,
       "amortix: -o LONGFILENAME.LPF: a loan file is named as the Save list names it, so that the Open list shows "
       "it: 1 to 8 letters A to Z, digits or @ ! # $ % & ' ( ) - ^ _ ` { } ~, then .LPF"},
      {"new -o 'sp ace.LPF' " + kTerms, 2,
       "amortix: -o \"sp ace.LPF\": a loan file is named as the Save list names it, so that the Open list shows "
       "it: 1 to 8 letters A to Z, digits or @ ! # $ % & ' ( ) - ^ _ ` { } ~, then .LPF"},
      {"new -o home.lpf " + kTerms, 2,
       "amortix: -o home.lpf: a loan file is named as the Save list names it, so that the Open list shows it: 1 to "
       "8 letters A to Z, digits or @ ! # $ % & ' ( ) - ^ _ ` { } ~, then .LPF (HOME.LPF)"},
      {"new -o HOME.LPF " + kTerms, 1, "amortix: HOME.LPF exists (use --force)"},
      {"new -q -o 'A-1_(2)!.LPF' " + kTerms, 0, ""},
      // The file is named once, as it was given, as an events file is.
      {"show HOME.LPF NONE.LPF", 2, "amortix: NONE.LPF: cannot open: No such file or directory"},
      {"report ./sub/NONE.LPF", 2, "amortix: ./sub/NONE.LPF: cannot open: No such file or directory"},
      {"events NONE.LPF", 2, "amortix: NONE.LPF: cannot open: No such file or directory"},
      {"show --events NONE.events HOME.LPF", 2, "amortix: NONE.events: cannot open: No such file or directory"},
      {"show DIR.LPF", 2, "amortix: DIR.LPF: not a file"},
      {"NONE.LPF", 2, "amortix: NONE.LPF: cannot open: No such file or directory"},
      {"compare HOME.LPF", 2, "amortix: compare needs two loan files or more"},
      {"render -o out.txt HOME.LPF", 2, "amortix: render writes a PDF, but out.txt names text"},
  });
}

// In the piped rows the status is grep's, so 0 means that the five bytes head lets through were
// %PDF-. The program's own status is hidden there, but its standard error must still be empty. The
// row sent to /dev/null shows that a device which is not a terminal is accepted.
TEST_F(CommandMessages, PrintedOutputsGoToPipesButNotToTerminals) {
  Expect({
      {"report -f pdf HOME.LPF | head -c 5 | grep -q %PDF-", 0, ""},
      {"report -f pdf -o - HOME.LPF | head -c 5 | grep -q %PDF-", 0, ""},
      {"report -f prn --printer II HOME.LPF >/dev/null", 0, ""},
      {"report -f json --no-cover HOME.LPF", 2, "amortix: --no-cover applies to the printed reports, not json"},
      {"report -r screen-savings -f pdf -o s.pdf HOME.LPF", 2,
       "amortix: --report screen-savings is the screen's chart, which is not printed: --format csv or json gives it"},
  });
  // On a terminal (script(1) gives the command one), standard output takes
  // no PDF and no printer stream; the one line comes on the terminal.
  for (const char* format : {"pdf", "prn"}) {
    // script runs the command on a pseudo-terminal: -q drops its own start and end notes, -e
    // passes on the command's exit status, without which the check for 2 would fail, and -c takes
    // the command, with /dev/null as the log. Expect does not fit here, because the terminal mixes
    // standard error into what arrives on standard output.
    const testkit::CommandResult r = testkit::RunIn(
        scratch_.path, std::string("script -qec \"'" AMORTIX_BINARY "' report -f ") + format + " HOME.LPF\" /dev/null");
    EXPECT_EQ(r.status, 2) << format << ": " << r.out << r.err;
    // The text is searched for, not compared as a line, since a terminal ends lines with CR LF.
    // format is a char pointer, so one side is made a std::string to compare characters and not
    // addresses.
    EXPECT_NE(r.out.find(std::string("amortix: ") + (format == std::string("pdf") ? "a PDF" : "a printer stream") +
                         " is not for the terminal"),
              std::string::npos)
        << r.out;
    // The refusal must come before the first byte of the document, so not even the mark that opens
    // a PDF may appear.
    EXPECT_EQ(r.out.find("%PDF"), std::string::npos);
    // Printer commands start with the escape character. A coloured message would fail here too, as
    // terminal colours use the same character.
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
  }
}

}  // namespace
}  // namespace amortix
