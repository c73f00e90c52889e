/*
 * Checks the text form of loan events in both directions. Single lines go through ParseEventLine
 * and whole texts through ParseEventsFile, and the outcome is compared with an event built by
 * hand, an exact refusal message or the exact bytes FormatEventsFile gives back. FormatEvent
 * supplies the canonical spelling, which is also how InsertEvent is expected to write a new line.
 * Amounts are expected in cents and rates in hundred-thousandths of a percent. Table rows run
 * under a trace of their own, but a failed ASSERT ends the whole test at that row.
 */
#include "formats/events_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace amortix {
namespace {

// Sets only the kind and the date. The other fields keep their defaults, and the expected events
// rely on that: `extra` below names no effect, yet must equal both the bare line and the one
// ending in "shorten".
LoanEvent Dated(EventKind kind, EventDate date) {
  LoanEvent e;
  e.kind = kind;
  e.date = date;
  return e;
}

// ---------------------------------------------------------------------------
// Every kind as a person writes it, and the event it is.

TEST(EventsFileReading, EachKindAsWrittenByHand) {
  struct Case {
    const char* line;
    LoanEvent event;
  };
  const EventDate june{2027, 6, 15};
  LoanEvent extra = Dated(EventKind::Extra, june);
  extra.cents = 500000;
  LoanEvent recast = extra;
  recast.effect = ExtraEffect::Recast;
  LoanEvent cents = extra;
  cents.cents = 150050;
  LoanEvent rate = Dated(EventKind::Rate, june);
  // 6.25 x 100000 = 625000. The same unit holds the index below without rounding: 4.12345 becomes
  // 412345.
  rate.rate = 625000;
  // No rate is set, so "rate 0" must read as the default rate.
  LoanEvent zero = Dated(EventKind::Rate, june);
  LoanEvent keep = rate;
  keep.keepPayment = true;
  LoanEvent payment = Dated(EventKind::Payment, june);
  payment.cents = 123456;
  LoanEvent paid = Dated(EventKind::Paid, june);
  paid.cents = 87757;
  // An amount of 0 is accepted for "paid", while the table of bad lines expects it to be refused
  // for "extra" and "payment".
  LoanEvent nothingPaid = Dated(EventKind::Paid, june);
  LoanEvent io = Dated(EventKind::InterestOnly, june);
  io.until = {2028, 5, 15};
  LoanEvent index = Dated(EventKind::Index, june);
  index.rate = 412345;
  LoanEvent arm;
  arm.kind = EventKind::Arm;
  // In the order of the line: initial years, months between resets, then first, periodic and
  // lifetime caps and the margin. The last four use the unit of the rates, so 2 is 200000 and 2.75
  // is 275000.
  arm.arm = {5, 12, 200000, 200000, 500000, 275000};
  LoanEvent fee;
  fee.kind = EventKind::Fee;
  fee.cents = 45000;
  // The run of three blanks inside the words must survive, while the blanks before "#" and the
  // comment itself are dropped.
  fee.words = "appraisal   fee";
  LoanEvent financedFee = fee;
  financedFee.payment = CostPayment::Financed;
  financedFee.words = "origination";
  LoanEvent bareFee;
  bareFee.kind = EventKind::Fee;
  bareFee.cents = 100;
  LoanEvent points;
  points.kind = EventKind::Points;
  // Points are a percentage of the loan, so they are held in `rate` and not in `cents`: 1.5 is
  // 150000.
  points.rate = 150000;
  points.payment = CostPayment::Financed;
  LoanEvent advanced;
  advanced.kind = EventKind::Advanced;
  // The date goes into the same field as that of a dated event, although it is written after the
  // word.
  advanced.date = {2026, 12, 1};

  const Case cases[] = {
      {"2027-06-15 extra 5000", extra},
      {"2027-06-15 extra $5,000.00 shorten", extra},
      {"  2027-06-15\textra   5,000.0   # the bonus", extra},
      {"2027-06-15 extra 5,000 recast", recast},
      {"2027-06-15 extra 1500.5", cents},
      {"2027-06-15 extra $1,500.50", cents},
      {"2027-06-15 extra 1500.5000", cents},
      {"2027-06-15 rate 6.25", rate},
      {"2027-06-15 rate 6.25%", rate},
      {"2027-06-15 rate 6.250000%", rate},  // trailing zeros are not decimals
      {"2027-06-15 rate 0", zero},
      {"2027-06-15 rate 6.25 keep-payment", keep},
      {"2027-06-15 payment 1,234.56", payment},
      {"2027-06-15 paid 877.57", paid},
      {"2027-06-15 paid 0", nothingPaid},
      {"2027-06-15 skip", Dated(EventKind::Skip, june)},
      {"2027-06-15 skip#holiday", Dated(EventKind::Skip, june)},
      {"2027-06-15 interest-only 2028-05-15", io},
      {"2027-06-15 index 4.12345%", index},
      {"arm 5 12 2 2 5 2.75", arm},
      {"arm 5 12 2% 2% 5% 2.75%", arm},
      {"fee 450 appraisal   fee  # not a word of it", fee},
      {"fee 450 closing appraisal   fee", fee},
      {"fee $450.00 financed origination", financedFee},
      {"fee 1", bareFee},
      {"points 1.5 financed", points},
      {"advanced 2026-12-01", advanced},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Result<LoanEvent> read = ParseEventLine(c.line);
    // Must pass before `*read` is used, because a refusal holds no event.
    ASSERT_TRUE(read) << read.message();
    EXPECT_EQ(*read, c.event);
  }
}

// ---------------------------------------------------------------------------
// A bad line is refused at its line and column, saying what was expected.

TEST(EventsFileReading, BadLinesAreRefusedWithLineColumnAndWhatWasExpected) {
  struct Case {
    const char* line;
    const char* message;  // after "LINE:"
  };
  // Columns count from 1. In "2027-06-15 extra 5x" the date fills 1 to 10, "extra" starts at 12
  // and the bad amount at 18. When something is missing at the end, the column is that of the word
  // it should follow, or of the place after the date if no event is named. Several rows sit one
  // step past a limit: 90.00001 for a rate, 9,900,000.01 for a payment, 1959-12-31 for a date. In
  // the last row the blank after \x01 also ends the escape; without it the 5 would be read as a
  // hex digit.
  const Case cases[] = {
      {"2027-06-15 extra", "12: expected an amount after \"extra\""},
      {"2027-06-15 extra 5x", "18: expected an amount (as 1,500.00 or 1500), not \"5x\""},
      {"2027-06-15 extra 1,50", "18: expected an amount (as 1,500.00 or 1500), not \"1,50\""},
      {"2027-06-15 extra 15,00,0", "18: expected an amount (as 1,500.00 or 1500), not \"15,00,0\""},
      {"2027-06-15 extra 1500,", "18: expected an amount (as 1,500.00 or 1500), not \"1500,\""},
      {"2027-06-15 extra -5", "18: expected an amount (as 1,500.00 or 1500), not \"-5\""},
      {"2027-06-15 extra 5.", "18: expected an amount (as 1,500.00 or 1500), not \"5.\""},
      {"2027-06-15 extra 5.123", "18: an amount has at most two decimals: \"5.123\""},
      {"2027-06-15 extra 0", "18: an extra payment must be more than 0"},
      {"2027-06-15 extra 90,000,000.01", "18: the amount \"90,000,000.01\" is over the program's limit"},
      {"2027-06-15 extra 99999999999999999999999",
       "18: the amount \"99999999999999999999999\" is over the program's limit"},
      {"2027-06-15 extra 5000 later", "23: expected shorten or recast, not \"later\""},
      {"2027-06-15 extra 5000 recast now", "30: unexpected \"now\": \"extra\" takes an amount and shorten or recast"},
      {"2027-06-15 rate", "12: expected a rate in percent after \"rate\""},
      {"2027-06-15 rate 6,25", "17: expected a rate in percent (as 6.25 or 6.25%), not \"6,25\""},
      {"2027-06-15 rate 6.123456", "17: a rate has at most five decimals: \"6.123456\""},
      {"2027-06-15 rate 90.00001", "17: the rate \"90.00001\" is over 90 %"},
      {"2027-06-15 rate 7 keep", "19: expected keep-payment, not \"keep\""},
      {"2027-06-15 payment 0", "20: a payment must be more than 0"},
      {"2027-06-15 payment 9,900,000.01", "20: the amount \"9,900,000.01\" is over the program's limit"},
      {"2027-06-15 skip 2", "17: unexpected \"2\": \"skip\" takes nothing"},
      {"2027-06-15 interest-only", "12: expected the date the interest-only period ends after \"interest-only\""},
      {"2027-06-15 interest-only 2027-06-14", "26: the interest-only period ends before it starts"},
      {"2027-6-15 extra 5", "1: expected a date as YYYY-MM-DD, not \"2027-6-15\""},
      {"2027-02-29 extra 5", "1: \"2027-02-29\" is not a date"},
      {"2027-13-01 extra 5", "1: \"2027-13-01\" is not a date"},
      {"1959-12-31 extra 5", "1: a date of 1960 or later is expected"},
      {"2027-06-15",
       "12: expected an event after the date (extra, rate, payment, skip, interest-only, paid, index, arm, "
       "fee, points or advanced)"},
      {"2027-06-15 extr 5",
       "12: unknown event \"extr\" (expected extra, rate, payment, skip, interest-only, paid, "
       "index, arm, fee, points or advanced)"},
      {"extra 5", "1: expected a date (YYYY-MM-DD) before \"extra\""},
      {"2027-06-15 arm 5 12 2 2 5 2.75", "1: \"arm\" is a term of the loan and takes no date"},
      {"arm 5 12 2 2 5",
       "14: expected six values (initial years, months between resets, first, periodic and lifetime "
       "caps, margin) after \"arm\""},
      {"arm 0 12 2 2 5 2.75", "5: expected the initial years from 1 to 50, not \"0\""},
      {"arm 5 121 2 2 5 2.75", "7: expected the months between resets from 1 to 120, not \"121\""},
      {"arm 5 12 2 2 5 2.75 1",
       "21: unexpected \"1\": \"arm\" takes six values (initial years, months between resets, "
       "first, periodic and lifetime caps, margin)"},
      {"fee", "1: expected an amount after \"fee\""},
      {"points 1 later", "10: unexpected \"later\": \"points\" takes a percentage and financed or closing"},
      {"advanced", "1: expected the date the loan was advanced after \"advanced\""},
      {"2027-06-15 extra\x01 5", "17: a control character (0x01) has no place here"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Result<EventsFile> parsed = ParseEventsFile(std::string("# events\n\n") + c.line + "\n");
    ASSERT_FALSE(parsed);
    // The whole text is compared, so any change to the wording of a refusal has to be made in the
    // table too.
    EXPECT_EQ(parsed.message(), std::string("3:") + c.message);
  }
}

TEST(EventsFileReading, OneArmAndOneAdvanceDateAtMost) {
  const Result<EventsFile> arms = ParseEventsFile("arm 5 12 2 2 5 2.75\n# again\n  arm 7 12 2 2 5 2.75\n");
  ASSERT_FALSE(arms);
  EXPECT_EQ(arms.message(), "3:3: a second \"arm\" line (the first is line 1)");
  const Result<EventsFile> advances = ParseEventsFile("advanced 2027-01-01\nadvanced 2027-01-02\n");
  ASSERT_FALSE(advances);
  EXPECT_EQ(advances.message(), "2:1: a second \"advanced\" line (the first is line 1)");
}

// ---------------------------------------------------------------------------
// Reader and writer as a pair.

TEST(EventsFileRoundTrip, AFileIsWrittenBackByteForByte) {
  // A line that was read must keep its own spelling: "extra 5000 recast" comes back as it is, not
  // as the canonical "extra 5,000.00 recast". Tabs, trailing blanks, CR LF and a missing last line
  // end must survive as well.
  const std::vector<std::string> files = {
      "",
      "\n",
      "# only a comment",
      "2027-06-15 extra 5000 recast\n# a comment\n\n\tarm 5 12 2 2 5 2.75   \n",
      "2027-06-15 extra 5000\r\n2027-07-15 skip\r\n",
      "2027-06-15 paid 877.57\n2027-07-15 paid 877.57",  // no line end at the end
  };
  for (const std::string& bytes : files) {
    SCOPED_TRACE(bytes);
    const Result<EventsFile> parsed = ParseEventsFile(bytes);
    ASSERT_TRUE(parsed) << parsed.message();
    EXPECT_EQ(FormatEventsFile(*parsed), bytes);
  }
}

TEST(EventsFileRoundTrip, TheCanonicalFormReadsBackAsTheSameEvent) {
  // Some rows sit on a limit that is still allowed: the smallest rate step, 90 %, a payment of
  // 9,900,000 and an interest-only period that ends on the day it starts. The fee rows use
  // "closing" and "financed" both as the way of paying and as words of the description.
  const char* lines[] = {
      "2027-06-15 extra 1234567.89 recast",
      "2027-06-15 rate 0.00001 keep-payment",
      "2027-06-15 rate 90",
      "2027-06-15 payment 9900000",
      "2027-06-15 paid 0",
      "2027-06-15 skip",
      "2027-06-15 interest-only 2027-06-15",
      "2027-06-15 index 3.5",
      "arm 10 6 5 1 5 0",
      "fee 300 financed closing costs",
      "fee 300 closing financed",
      "fee 12.5 closing",
      "points 0.125",
      "advanced 2026-12-31",
  };
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    const Result<LoanEvent> read = ParseEventLine(line);
    ASSERT_TRUE(read) << read.message();
    const std::string canonical = FormatEvent(*read);
    const Result<LoanEvent> again = ParseEventLine(canonical);
    ASSERT_TRUE(again) << canonical << ": " << again.message();
    // Equal events show that the canonical form loses nothing; the next check shows that it is
    // stable, so formatting it again changes no character.
    EXPECT_EQ(*again, *read) << canonical;
    EXPECT_EQ(FormatEvent(*again), canonical);
  }
  // The form itself, worked by hand.
  EXPECT_EQ(FormatEvent(*ParseEventLine("2027-06-15 extra 1234567.8 recast")), "2027-06-15 extra 1,234,567.80 recast");
  EXPECT_EQ(FormatEvent(*ParseEventLine("2027-06-15 rate 6.250")), "2027-06-15 rate 6.25%");
  EXPECT_EQ(FormatEvent(*ParseEventLine("arm 5 12 2 2 5 2.75")), "arm 5 12 2% 2% 5% 2.75%");
  // Closing is what a fee without a way of paying means, so the word is left out here.
  EXPECT_EQ(FormatEvent(*ParseEventLine("fee 450 closing appraisal")), "fee 450.00 appraisal");
  // Here the first "closing" has to stay. Without it the line would be "fee 450.00 closing costs",
  // which reads back as a fee paid at closing with only "costs" as its words.
  EXPECT_EQ(FormatEvent(*ParseEventLine("fee 450 closing closing costs")), "fee 450.00 closing closing costs");
}

// ---------------------------------------------------------------------------
// Adding an event keeps the file's order, comments and line ends.

TEST(EventsFileInsert, ANewEventTakesItsPlaceInTheLoansOrder) {
  struct Case {
    const char* name;
    std::string before;
    const char* added;
    std::string after;
  };
  // An event goes after those of its own date but above a comment that stands directly over the
  // next event, so the comment stays with its event. A term goes after the last term or, if there
  // is none, to the very top. The new line takes the file's line ends, and a last line without one
  // gets it even when the insertion is further up. Existing lines keep their spelling; only the
  // new one is canonical.
  const Case cases[] = {
      {"IntoAnEmptyFile", "", "2027-06-15 extra 5000", "2027-06-15 extra 5,000.00\n"},
      {"BetweenTwoDates", "2027-01-01 skip\n2028-01-01 skip\n", "2027-06-15 extra 5000",
       "2027-01-01 skip\n2027-06-15 extra 5,000.00\n2028-01-01 skip\n"},
      {"AfterEventsOfTheSameDate", "2027-06-15 rate 7\n2028-01-01 skip\n", "2027-06-15 extra 5000",
       "2027-06-15 rate 7\n2027-06-15 extra 5,000.00\n2028-01-01 skip\n"},
      {"AboveTheCommentOfTheNextEvent", "2027-01-01 skip\n\n# the bonus\n2028-01-01 extra 1\n", "2027-06-15 extra 5000",
       "2027-01-01 skip\n\n2027-06-15 extra 5,000.00\n# the bonus\n2028-01-01 extra 1\n"},
      {"AtTheEndOfAFileWithoutALastLineEnd", "# mine\n2027-01-01 skip", "2027-06-15 extra 5000",
       "# mine\n2027-01-01 skip\n2027-06-15 extra 5,000.00\n"},
      {"WithTheFilesCrLf", "2027-01-01 skip\r\n", "2027-06-15 extra 5000",
       "2027-01-01 skip\r\n2027-06-15 extra 5,000.00\r\n"},
      {"CrLfWithoutALastLineEnd", "2027-01-01 skip\r\n2028-01-01 skip", "2027-06-15 extra 5000",
       "2027-01-01 skip\r\n2027-06-15 extra 5,000.00\r\n2028-01-01 skip\r\n"},
      {"ATermAfterTheLastTerm", "# terms\nfee 100 title\n2027-01-01 skip\n", "arm 5 12 2 2 5 2.75",
       "# terms\nfee 100 title\narm 5 12 2% 2% 5% 2.75%\n2027-01-01 skip\n"},
      {"TheFirstTermAboveTheEvents", "# history\n2027-01-01 skip\n", "fee 100 title",
       "fee 100.00 title\n# history\n2027-01-01 skip\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Result<EventsFile> file = ParseEventsFile(c.before);
    ASSERT_TRUE(file) << file.message();
    // Changes the parsed file in place, which is why `file` is not const here.
    InsertEvent(*file, *ParseEventLine(c.added));
    EXPECT_EQ(FormatEventsFile(*file), c.after);
    // Reading the written text again proves that the result is still a valid file, and the count
    // that no event was lost or run together with its neighbour.
    const Result<EventsFile> again = ParseEventsFile(FormatEventsFile(*file));
    ASSERT_TRUE(again) << again.message();
    EXPECT_EQ(EventCount(*again), EventCount(*file));
  }
}

TEST(EventsFileTerms, FeesPointsAdvanceDateAndArmAreGathered) {
  const Result<EventsFile> file = ParseEventsFile(
      "fee 450 appraisal\nfee 1,200 financed origination\npoints 1.25\npoints 0.5 financed\n"
      "advanced 2026-12-15\narm 5 12 2 2 5 2.75\n2027-06-15 extra 100\n");
  ASSERT_TRUE(file) << file.message();
  const LoanTermsOfEvents terms = TermsOf(*file);
  // The sizes are asserted before the elements are used, since indexing past the end of a vector
  // is undefined.
  ASSERT_EQ(terms.fees.size(), 2u);
  EXPECT_EQ(terms.fees[0].cents, 45000);
  // The line names no way of paying, so it must come out as Closing.
  EXPECT_EQ(terms.fees[0].payment, CostPayment::Closing);
  EXPECT_EQ(terms.fees[0].words, "appraisal");
  EXPECT_EQ(terms.fees[1].cents, 120000);
  EXPECT_EQ(terms.fees[1].payment, CostPayment::Financed);
  ASSERT_EQ(terms.points.size(), 2u);
  // 1.25 x 100000 = 125000. Both points lines are kept as separate entries in file order and not
  // added up.
  EXPECT_EQ(terms.points[0].rate, 125000);
  EXPECT_EQ(terms.points[1].payment, CostPayment::Financed);
  ASSERT_TRUE(terms.advanced);
  // The parentheses are needed: the macro would otherwise split its arguments at the commas inside
  // the braces.
  EXPECT_EQ(*terms.advanced, (EventDate{2026, 12, 15}));
  ASSERT_TRUE(terms.arm);
  EXPECT_EQ(terms.arm->margin, 275000);
  // Terms count as events too: two fees, two points, the advance date, the arm and one extra
  // payment.
  EXPECT_EQ(EventCount(*file), 7u);
}

}  // namespace
}  // namespace amortix
