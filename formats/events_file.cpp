/*
 * Turns the bytes of an events file into lines with their events, and events back into text.
 * ParseEventsFile passes each line to ReadEventLine, which cuts it into words, finds the keyword
 * and has ReadArguments fill in the event; CheckEventsFile then looks across the lines. A refusal
 * starts with a column and gains its line number on the way out. FormatEvent goes the other way,
 * and LineOfEvent reads its text back to learn the columns. Words are views into the line they
 * came from, so that line must outlive them.
 */
#include "formats/events_file.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "loan/calendar_tables.h"
#include "loan/loan_limits.h"

namespace amortix {
namespace {

// The cast comes before the multiplication so that the product is computed in 64 bits.
constexpr std::int64_t kMaxEventAmountCents = static_cast<std::int64_t>(kMaxCurrentBalance) * 100;
constexpr std::int64_t kMaxPaymentCents = static_cast<std::int64_t>(kMaxPayment) * 100;
constexpr std::int64_t kMaxRateUnits = static_cast<std::int64_t>(kMaxInterestRate) * kRateUnitsPerPercent;
constexpr int kFirstYear = 1960;
constexpr int kMostInitialYears = 50;
constexpr int kMostResetMonths = 120;

// The text points into the line and owns nothing. The column counts bytes, so a tab counts as one.
struct Word {
  std::string_view text;
  int column = 0;  // from 1
};

// A refusal at a column of the line.
Refusal At(int column, const std::string& message) { return Refusal{std::to_string(column) + ": " + message}; }

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The words of a line up to its comment; a control character (but a tab)
// anywhere in the line is refused.
Result<void> WordsOf(std::string_view line, std::vector<Word>& words) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    // A plain char may be signed, and a byte from 0x80 up would then be negative and fall below
    // 0x20. As unsigned it passes, which lets UTF-8 text stand in names and comments.
    const auto c = static_cast<unsigned char>(line[i]);
    if ((c < 0x20 && c != '\t') || c == 0x7f) {
      char code[8];
      std::snprintf(code, sizeof code, "%02X", c);
      return At(static_cast<int>(i) + 1, std::string("a control character (0x") + code + ") has no place here");
    }
  }
  // A # starts a comment even inside a word: "Roof#2" leaves the word "Roof". Without one, find
  // gives npos and substr takes the whole line.
  const std::size_t comment = line.find('#');
  const std::string_view body = line.substr(0, comment);
  words.clear();
  for (std::size_t i = 0; i < body.size();) {
    if (IsBlank(body[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < body.size() && !IsBlank(body[end])) ++end;
    // Words are never empty, which lets later code read the first character unchecked. In "  arm"
    // the word starts at index 2 and gets column 3.
    words.push_back({body.substr(i, end - i), static_cast<int>(i) + 1});
    i = end;
  }
  return {};
}

// YYYY-MM-DD, a real date of 1960 or later.
Result<EventDate> DateOf(const Word& word) {
  const std::string_view t = word.text;
  // The length is tested first, as the fixed positions after it can only be read in a text of ten
  // characters. Digits are checked here so that the arithmetic below needs no checks.
  const bool shaped = t.size() == 10 && t[4] == '-' && t[7] == '-' && std::all_of(t.begin(), t.begin() + 4, IsDigit) &&
                      IsDigit(t[5]) && IsDigit(t[6]) && IsDigit(t[8]) && IsDigit(t[9]);
  if (!shaped) return At(word.column, "expected a date as YYYY-MM-DD, not " + Quoted(t));
  const auto number = [&](std::size_t from, std::size_t length) {
    int n = 0;
    for (std::size_t i = from; i < from + length; ++i) n = n * 10 + (t[i] - '0');
    return n;
  };
  const EventDate date{number(0, 4), number(5, 2), number(8, 2)};
  // The month is tested before MonthLength is asked about it. 2027-02-29 has the right shape and
  // is refused here, since that February has 28 days.
  if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > MonthLength(date.month, date.year))
    return At(word.column, Quoted(t) + " is not a date");
  if (date.year < kFirstYear)
    return At(word.column, "a date of " + std::to_string(kFirstYear) + " or later is expected");
  return date;
}

// An amount as a person writes it: an optional $, digits in groups of
// three between commas or none, and up to two decimals.
Result<std::int64_t> AmountOf(const Word& word, std::int64_t most) {
  // The result is in cents. "$1,234.5" loses its $, splits into "1,234" and "5", and becomes 1234,
  // then 123400, then 123450.
  std::string_view t = word.text;
  const std::string expected = "expected an amount (as 1,500.00 or 1500), not " + Quoted(word.text);
  if (!t.empty() && t[0] == '$') t.remove_prefix(1);
  const std::size_t point = t.find('.');
  const std::string_view whole = t.substr(0, point);
  std::string_view decimals = point == std::string_view::npos ? std::string_view() : t.substr(point + 1);
  if (whole.empty() || !IsDigit(whole.front())) return At(word.column, expected);
  const std::size_t firstComma = whole.find(',');
  if (firstComma != std::string_view::npos) {
    // 1,500 and 12,345,678: one to three digits, then groups of three.
    if (firstComma == 0 || firstComma > 3) return At(word.column, expected);
    // i stands on a comma each time and moves on by four. In "1,500" the group ends exactly at the
    // size, 5; "1,50" would need a fifth character and is refused; "1,5000" has a digit where the
    // next comma should be.
    for (std::size_t i = firstComma; i < whole.size(); i += 4) {
      if (whole[i] != ',' || i + 4 > whole.size()) return At(word.column, expected);
      if (!std::all_of(whole.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                       whole.begin() + static_cast<std::ptrdiff_t>(i) + 4, IsDigit))
        return At(word.column, expected);
    }
  }
  // Holds whole units during the loop and becomes cents only when multiplied by 100 further down.
  std::int64_t cents = 0;
  for (const char c : whole) {
    if (c == ',') continue;
    if (!IsDigit(c)) return At(word.column, expected);
    // Checked before each digit, so a very long number stops growing soon after it passes the
    // limit instead of overflowing.
    if (cents > most) break;  // far too large; said below
    cents = cents * 10 + (c - '0');
  }
  if (point != std::string_view::npos) {
    if (decimals.empty() || !std::all_of(decimals.begin(), decimals.end(), IsDigit)) return At(word.column, expected);
    while (decimals.size() > 2 && decimals.back() == '0') decimals.remove_suffix(1);  // zeros change nothing
    // Zeros at the end are gone by now, so 1.500 passes as 1.50 while 1.505 is refused.
    if (decimals.size() > 2) return At(word.column, "an amount has at most two decimals: " + Quoted(word.text));
  }
  // A whole part already over the limit is left as it is: multiplying it could only make it
  // larger, and the check below refuses it anyway.
  if (cents <= most) {
    cents *= 100;
    // A single decimal means tens of cents: 0.5 adds 50, and 0.05 adds 5.
    if (!decimals.empty()) cents += (decimals[0] - '0') * 10 + (decimals.size() > 1 ? decimals[1] - '0' : 0);
  }
  // Tested once the decimals are in, so an amount of exactly the limit passes and one cent more
  // does not.
  if (cents > most) return At(word.column, "the amount " + Quoted(word.text) + " is over the program's limit");
  return cents;
}

// A rate in percent: digits, up to five decimals, an optional %.
Result<std::int64_t> PercentOf(const Word& word) {
  // The result is in units of kRateUnitsPerPercent to one percent. For 6.25 that is six times the
  // constant, plus two tenths and five hundredths of it. The arithmetic is all in integers, so
  // nothing is rounded in binary.
  std::string_view t = word.text;
  if (!t.empty() && t.back() == '%') t.remove_suffix(1);
  const std::string expected = "expected a rate in percent (as 6.25 or 6.25%), not " + Quoted(word.text);
  const std::size_t point = t.find('.');
  const std::string_view whole = t.substr(0, point);
  const std::string_view decimals = point == std::string_view::npos ? std::string_view() : t.substr(point + 1);
  if (whole.empty() || !std::all_of(whole.begin(), whole.end(), IsDigit)) return At(word.column, expected);
  if (point != std::string_view::npos && (decimals.empty() || !std::all_of(decimals.begin(), decimals.end(), IsDigit)))
    return At(word.column, expected);
  std::string_view significant = decimals;  // zeros at the end change nothing
  while (!significant.empty() && significant.back() == '0') significant.remove_suffix(1);
  // Counted without the zeros at the end, so 6.2500000 has two decimals and passes.
  if (significant.size() > 5) return At(word.column, "a rate has at most five decimals: " + Quoted(word.text));
  std::int64_t units = 0;
  for (const char c : whole) {
    units = units * 10 + (c - '0');
    // units still counts whole percents here, so this only keeps the number from growing without
    // bound. The limit itself is applied after the scaling.
    if (units > kMaxRateUnits) break;
  }
  if (units <= kMaxRateUnits) {
    units *= kRateUnitsPerPercent;
    // The first decimal is worth a tenth of a percent, and each one after it a tenth of the one
    // before.
    std::int64_t scale = kRateUnitsPerPercent / 10;
    for (const char c : significant) {
      units += (c - '0') * scale;
      scale /= 10;
    }
  }
  if (units > kMaxRateUnits)
    return At(word.column, "the rate " + Quoted(word.text) + " is over " +
                               std::to_string(kMaxRateUnits / kRateUnitsPerPercent) + " %");
  return units;
}

// Both bounds are included. Leading zeros are accepted within four characters, so "012" reads as
// 12.
Result<int> WholeOf(const Word& word, int least, int most, const std::string& what) {
  const std::string_view t = word.text;
  const std::string range = what + " from " + std::to_string(least) + " to " + std::to_string(most);
  // At most four digits get past this line, so the sum below cannot overflow an int.
  if (t.empty() || t.size() > 4 || !std::all_of(t.begin(), t.end(), IsDigit))
    return At(word.column, "expected " + range + ", not " + Quoted(t));
  int n = 0;
  for (const char c : t) n = n * 10 + (c - '0');
  if (n < least || n > most) return At(word.column, "expected " + range + ", not " + Quoted(t));
  return n;
}

// The words after the keyword, one at a time, with what a missing one is.
class Arguments {
 public:
  // Keeps references to the words and the keyword, so both must outlive this object and the vector
  // must not change while it is in use.
  Arguments(const std::vector<Word>& words, std::size_t first, const Word& keyword)
      : words_(words), next_(first), keyword_(keyword) {}

  bool empty() const { return next_ >= words_.size(); }
  // Neither Peek nor Take checks for the end; the caller must know that a word is left, from
  // empty() or from a count.
  const Word& Peek() const { return words_[next_]; }
  const Word& Take() { return words_[next_++]; }
  Result<Word> Require(const std::string& what) {
    // A missing word has no column of its own, so the refusal points at the keyword.
    if (empty()) return At(keyword_.column, "expected " + what + " after " + Quoted(keyword_.text));
    return Take();
  }
  // Nothing may follow; `takes` says what the keyword takes.
  Result<void> End(const std::string& takes) const {
    if (empty()) return {};
    return At(words_[next_].column,
              "unexpected " + Quoted(words_[next_].text) + ": " + Quoted(keyword_.text) + " takes " + takes);
  }
  std::size_t position() const { return next_; }

 private:
  const std::vector<Word>& words_;
  std::size_t next_;
  const Word& keyword_;
};

// The match is exact, upper and lower case included. The spelling comes from KindWord, which
// FormatEvent also writes, so reading and writing agree. A kind missing from this list cannot be
// read from a file.
std::optional<EventKind> KindNamed(std::string_view word) {
  for (EventKind kind :
       {EventKind::Extra, EventKind::Rate, EventKind::Payment, EventKind::Skip, EventKind::InterestOnly,
        EventKind::Paid, EventKind::Index, EventKind::Arm, EventKind::Fee, EventKind::Points, EventKind::Advanced}) {
    if (KindWord(kind) == word) return kind;
  }
  return std::nullopt;
}

// Shown in refusals and kept by hand: a kind added to KindNamed has to be named here too.
constexpr const char* kKindList =
    "extra, rate, payment, skip, interest-only, paid, index, arm, fee, points or advanced";

// Unwraps a Result into `target`, or returns its refusal from the function.
#define TAKE_OR_REFUSE(target, expression)         \
  do {                                             \
    auto taken_ = (expression);                    \
    if (!taken_) return Refusal{taken_.message()}; \
    (target) = *taken_;                            \
  } while (false)

// A missing amount is refused at the keyword's column, a malformed or too large one at its own.
Result<std::int64_t> AmountArgument(Arguments& args, std::int64_t most) {
  Result<Word> word = args.Require("an amount");
  if (!word) return Refusal{word.message()};
  return AmountOf(*word, most);
}

Result<std::int64_t> PercentArgument(Arguments& args, const std::string& what) {
  Result<Word> word = args.Require(what);
  if (!word) return Refusal{word.message()};
  return PercentOf(*word);
}

// fee and points: financed or closing, when given.
void TakePayment(Arguments& args, LoanEvent& event) {
  // Any other word is left in place and the payment keeps its default. For a fee that word begins
  // the name; for points, End refuses it.
  if (args.empty()) return;
  if (args.Peek().text == "financed") {
    event.payment = CostPayment::Financed;
    args.Take();
  } else if (args.Peek().text == "closing") {
    event.payment = CostPayment::Closing;
    args.Take();
  }
}

// Fills in the fields that belong to event.kind, which the caller has set, along with the date of
// a dated event. `first` is the index of the word after the keyword. `body` is the line without
// its comment, and only a fee needs it. After a refusal the event may be half filled and must be
// dropped.
Result<void> ReadArguments(std::string_view body, const std::vector<Word>& words, std::size_t first,
                           const Word& keyword, LoanEvent& event) {
  Arguments args(words, first, keyword);
  switch (event.kind) {
    case EventKind::Extra: {
      TAKE_OR_REFUSE(event.cents, AmountArgument(args, kMaxEventAmountCents));
      // words[first] exists here, because the amount was just read from it.
      if (event.cents == 0) return At(words[first].column, "an extra payment must be more than 0");
      if (!args.empty()) {
        const Word& effect = args.Take();
        if (effect.text == "recast") {
          event.effect = ExtraEffect::Recast;
        } else if (effect.text != "shorten") {
          // "shorten" names the default, so it is accepted and changes nothing.
          return At(effect.column, "expected shorten or recast, not " + Quoted(effect.text));
        }
      }
      return args.End("an amount and shorten or recast");
    }
    case EventKind::Rate:
      TAKE_OR_REFUSE(event.rate, PercentArgument(args, "a rate in percent"));
      if (!args.empty()) {
        const Word& keep = args.Take();
        if (keep.text != "keep-payment") return At(keep.column, "expected keep-payment, not " + Quoted(keep.text));
        event.keepPayment = true;
      }
      return args.End("a rate and keep-payment");
    case EventKind::Payment:
      TAKE_OR_REFUSE(event.cents, AmountArgument(args, kMaxPaymentCents));
      if (event.cents == 0) return At(words[first].column, "a payment must be more than 0");
      return args.End("an amount");
    case EventKind::Paid:
      // Zero is accepted here, unlike for extra and payment.
      TAKE_OR_REFUSE(event.cents, AmountArgument(args, kMaxEventAmountCents));
      return args.End("an amount");
    case EventKind::Skip:
      return args.End("nothing");
    case EventKind::InterestOnly: {
      Result<Word> until = args.Require("the date the interest-only period ends");
      if (!until) return Refusal{until.message()};
      TAKE_OR_REFUSE(event.until, DateOf(*until));
      // An end on the start date itself passes. The start is already in event.date, as the caller
      // reads the date before the arguments.
      if (event.until < event.date) return At(until->column, "the interest-only period ends before it starts");
      return args.End("the date it ends");
    }
    case EventKind::Index:
      TAKE_OR_REFUSE(event.rate, PercentArgument(args, "the index in percent"));
      return args.End("the index in percent");
    case EventKind::Arm: {
      const std::string six =
          "six values (initial years, months between resets, first, periodic and lifetime caps, margin)";
      // Counted up front, so that the six Take calls below cannot run past the words and a short
      // line gets one refusal naming all six values.
      const std::size_t given = words.size() - first;
      if (given < 6) {
        // Points at the last word given, or at the keyword when there is none.
        const int column = given == 0 ? keyword.column : words.back().column;
        return At(column, "expected " + six + " after " + Quoted(keyword.text));
      }
      // The values have no names in the file, so the order of these lines is the grammar. "5 12 2
      // 2 5 2.75" gives 5 initial years, 12 months between resets, caps of 2, 2 and 5 percent, and
      // a margin of 2.75.
      TAKE_OR_REFUSE(event.arm.initialYears, WholeOf(args.Take(), 1, kMostInitialYears, "the initial years"));
      TAKE_OR_REFUSE(event.arm.resetMonths, WholeOf(args.Take(), 1, kMostResetMonths, "the months between resets"));
      TAKE_OR_REFUSE(event.arm.firstCap, PercentOf(args.Take()));
      TAKE_OR_REFUSE(event.arm.periodicCap, PercentOf(args.Take()));
      TAKE_OR_REFUSE(event.arm.lifetimeCap, PercentOf(args.Take()));
      TAKE_OR_REFUSE(event.arm.margin, PercentOf(args.Take()));
      return args.End(six);
    }
    case EventKind::Fee: {
      TAKE_OR_REFUSE(event.cents, AmountArgument(args, kMaxEventAmountCents));
      TakePayment(args, event);
      if (!args.empty()) {
        // The words naming the fee, as written, to the last one.
        const std::size_t from = static_cast<std::size_t>(args.Peek().column) - 1;
        const Word& last = words.back();
        const std::size_t to = static_cast<std::size_t>(last.column) - 1 + last.text.size();
        event.words = std::string(body.substr(from, to - from));
      }
      return {};
    }
    case EventKind::Points:
      TAKE_OR_REFUSE(event.rate, PercentArgument(args, "the points in percent"));
      TakePayment(args, event);
      return args.End("a percentage and financed or closing");
    case EventKind::Advanced: {
      Result<Word> date = args.Require("the date the loan was advanced");
      if (!date) return Refusal{date.message()};
      // The date follows the keyword but goes into the same field as a dated event's. Code that
      // orders events must therefore ask IsDated before it looks at the date.
      TAKE_OR_REFUSE(event.date, DateOf(*date));
      return args.End("a date");
    }
  }
  return {};
}

// What one line holds. A blank or comment-only line has no event, and only the first columnCount
// entries of columns mean anything.
struct ReadLine {
  std::optional<LoanEvent> event;
  std::array<std::uint16_t, kKeptColumns> columns{};
  std::uint8_t columnCount = 0;
};

// One line (without its line end): its event, if it holds one. `words` is
// room for the line's words, kept from line to line.
Result<ReadLine> ReadEventLine(std::string_view line, std::vector<Word>& words) {
  if (Result<void> split = WordsOf(line, words); !split) return Refusal{split.message()};
  ReadLine read;
  for (const Word& word : words) {
    // Words beyond the kept columns are still read as arguments; only their positions are dropped.
    if (read.columnCount == kKeptColumns) break;
    // Held at 65535 so that a very long line does not wrap round in 16 bits.
    read.columns[read.columnCount++] = static_cast<std::uint16_t>(std::min(word.column, 65535));
  }
  if (words.empty()) return read;

  LoanEvent event;
  std::size_t keywordAt = 0;
  // No keyword starts with a digit, so a first word that does is taken for a date. "2027-6-15
  // extra 50" is thus refused as a badly written date, not as an unknown event.
  const bool dated = IsDigit(words[0].text.front());
  if (dated) {
    TAKE_OR_REFUSE(event.date, DateOf(words[0]));
    // Points to where the event would begin: after a ten-character date at column 1, that is
    // column 12.
    if (words.size() < 2)
      return At(words[0].column + static_cast<int>(words[0].text.size()) + 1,
                std::string("expected an event after the date (") + kKindList + ")");
    keywordAt = 1;
  }
  const Word& keyword = words[keywordAt];
  const std::optional<EventKind> kind = KindNamed(keyword.text);
  if (!kind) return At(keyword.column, "unknown event " + Quoted(keyword.text) + " (expected " + kKindList + ")");
  event.kind = *kind;
  if (IsDated(*kind) && !dated)
    return At(keyword.column, "expected a date (YYYY-MM-DD) before " + Quoted(keyword.text));
  if (!IsDated(*kind) && dated)
    return At(words[0].column, Quoted(keyword.text) + " is a term of the loan and takes no date");
  // The line is cut at the same # as in WordsOf, so the words' columns are valid offsets into this
  // body.
  if (Result<void> args = ReadArguments(line.substr(0, line.find('#')), words, keywordAt + 1, keyword, event); !args)
    return Refusal{args.message()};
  read.event = std::move(event);
  return read;
}

// Tells whether a fee's name would be read as its payment. Only the whole first word counts:
// "closing costs" does, "closings" does not.
bool StartsWithPaymentWord(std::string_view words) {
  const std::string_view first = words.substr(0, words.find_first_of(" \t"));
  return first == "financed" || first == "closing";
}

}  // namespace

Result<EventsFile> ParseEventsFile(std::string_view bytes) {
  EventsFile file;
  // An empty file counts as properly ended, since it has no last line left open.
  file.endsWithLineEnd = bytes.empty() || bytes.back() == '\n';
  file.lines.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
  std::vector<Word> words;
  std::size_t start = 0;
  int number = 0;
  // A line feed at the very end starts no further line: "a\n" is one line, and start then equals
  // the size.
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view text = bytes.substr(start, end - start);
    start = end + 1;
    ++number;
    std::string_view content = text;
    // The CR is hidden from the reader, which would refuse it as a control character, but it stays
    // in the stored text so that the file can be written back byte for byte.
    if (!content.empty() && content.back() == '\r') content.remove_suffix(1);
    Result<ReadLine> read = ReadEventLine(content, words);
    // The message already starts with the column, so putting the line in front gives "7:12: ...".
    if (!read) return Refusal{std::to_string(number) + ":" + read.message()};
    file.lines.push_back({std::string(text), std::move(read->event), read->columns, read->columnCount});
  }
  if (Result<void> checked = CheckEventsFile(file); !checked) return Refusal{checked.message()};
  return file;
}

// ParseEventsFile runs this last, once every line has been read without a refusal.
Result<void> CheckEventsFile(const EventsFile& file) {
  std::optional<std::size_t> arm, advanced;
  for (std::size_t i = 0; i < file.lines.size(); ++i) {
    const std::optional<LoanEvent>& event = file.lines[i].event;
    if (!event || (event->kind != EventKind::Arm && event->kind != EventKind::Advanced)) continue;
    // A reference, so that the assignment below records the first line of whichever kind this is.
    std::optional<std::size_t>& first = event->kind == EventKind::Arm ? arm : advanced;
    if (first) {
      const EventPlace place = PlaceOf(file, i);
      return Refusal{std::to_string(place.line) + ":" + std::to_string(place.column) + ": a second " +
                     Quoted(KindWord(event->kind)) + " line (the first is line " + std::to_string(*first + 1) + ")"};
    }
    first = i;
  }
  return {};
}

std::string FormatEventsFile(const EventsFile& file) {
  std::string out;
  for (std::size_t i = 0; i < file.lines.size(); ++i) {
    out += file.lines[i].text;
    // A line feed stands between lines, and after the last one only if the file had it. A CR is
    // already part of the line's text.
    if (i + 1 < file.lines.size() || file.endsWithLineEnd) out += '\n';
  }
  return out;
}

// Leaves out what the reader fills in by default, such as shorten or closing, so the text is short
// and still reads back as the same event. The words must come in the order ReadArguments takes
// them.
std::string FormatEvent(const LoanEvent& e) {
  std::string line = IsDated(e.kind) ? DateText(e.date) + " " : std::string();
  line += KindWord(e.kind);
  switch (e.kind) {
    case EventKind::Extra:
      line += " " + EventAmountText(e.cents);
      if (e.effect == ExtraEffect::Recast) line += " recast";
      break;
    case EventKind::Rate:
      line += " " + EventRateText(e.rate);
      if (e.keepPayment) line += " keep-payment";
      break;
    case EventKind::Payment:
    case EventKind::Paid:
      line += " " + EventAmountText(e.cents);
      break;
    case EventKind::Skip:
      break;
    case EventKind::InterestOnly:
      line += " " + DateText(e.until);
      break;
    case EventKind::Index:
      line += " " + EventRateText(e.rate);
      break;
    case EventKind::Arm:
      line += " " + std::to_string(e.arm.initialYears) + " " + std::to_string(e.arm.resetMonths) + " " +
              EventRateText(e.arm.firstCap) + " " + EventRateText(e.arm.periodicCap) + " " +
              EventRateText(e.arm.lifetimeCap) + " " + EventRateText(e.arm.margin);
      break;
    case EventKind::Fee:
      line += " " + EventAmountText(e.cents);
      // The default, closing, is written only where the words would be
      // taken for it.
      if (e.payment == CostPayment::Financed) {
        line += " financed";
      } else if (StartsWithPaymentWord(e.words)) {
        // A fee named "closing costs" becomes "fee 50.00 closing closing costs". With a single
        // "closing" the reader would take it as the payment and keep only "costs" as the name.
        line += " closing";
      }
      if (!e.words.empty()) line += " " + e.words;
      break;
    case EventKind::Points:
      line += " " + EventRateText(e.rate);
      if (e.payment == CostPayment::Financed) line += " financed";
      break;
    case EventKind::Advanced:
      // This kind is not dated, so the line above the switch wrote no date and it is written here,
      // after the keyword.
      line += " " + DateText(e.date);
      break;
  }
  return line;
}

Result<EventDate> ParseEventDate(std::string_view text) {
  Result<EventDate> date = DateOf({text, 1});
  // The text stands alone, so the column means nothing to the caller. Every refusal of DateOf
  // starts with the column and ": ", and the first such pair is where it is cut.
  if (!date) return Refusal{date.message().substr(date.message().find(": ") + 2)};
  return date;
}

Result<LoanEvent> ParseEventLine(std::string_view line) {
  std::vector<Word> words;
  Result<ReadLine> read = ReadEventLine(line, words);
  if (!read) return Refusal{read.message()};
  // ReadEventLine accepts a line without an event, as a file may hold such lines; here an event is
  // required.
  if (!read->event) return Refusal{"1: expected an event (" + std::string(kKindList) + ")"};
  return std::move(*read->event);
}

EventsLine LineOfEvent(const LoanEvent& event) {
  EventsLine line;
  line.text = FormatEvent(event);
  line.event = event;
  std::vector<Word> words;
  // Reading the text back yields the columns by the same rules as for a line from a file. If it is
  // refused, the columns stay as a new EventsLine has them.
  if (Result<ReadLine> read = ReadEventLine(line.text, words)) {
    line.columns = read->columns;
    line.columnCount = read->columnCount;
  }
  return line;
}

// Changes only the list of lines and the marks of their ends; the text of the events already there
// stays the same.
std::size_t InsertEvent(EventsFile& file, const LoanEvent& event) {
  std::vector<EventsLine>& lines = file.lines;
  // The first line that comes later in the loan's life, or the end.
  std::size_t at = lines.size();
  const bool dated = IsDated(event.kind);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::optional<LoanEvent>& e = lines[i].event;
    if (!e) continue;
    // Only a strictly later date stops the search, so an event goes after those of its own day.
    // Among events of 1 June and 1 August, a new one of 1 June lands before August. A term stops
    // at the first dated event.
    if (dated ? IsDated(e->kind) && e->date > event.date : IsDated(e->kind)) {
      at = i;
      break;
    }
  }
  if (!dated) {
    // After the last term, when there is one.
    for (std::size_t i = lines.size(); i-- > 0;) {
      if (lines[i].event && !IsDated(lines[i].event->kind)) {
        // Replaces the place found above. Without any term that place stands: before the first
        // dated event, or at the end.
        at = i + 1;
        break;
      }
    }
  }
  // Comments right above a later event belong to it.
  if (at < lines.size() && lines[at].event) {
    while (at > 0 && !lines[at - 1].event && lines[at - 1].text.find('#') != std::string::npos) --at;
  }
  // The first line decides for the whole file. Its CR is visible here because the stored text
  // keeps it.
  const bool crlf = !lines.empty() && !lines[0].text.empty() && lines[0].text.back() == '\r';
  // The last line gets its line end as the file's others end.
  if (!file.endsWithLineEnd && crlf && !lines.back().text.ends_with('\r')) lines.back().text += '\r';
  EventsLine added = LineOfEvent(event);
  // Only the CR goes into the text; FormatEventsFile adds the line feed.
  if (crlf) added.text += '\r';
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(added));
  // Whichever line is now last is written with a line end, even if the file came without one.
  file.endsWithLineEnd = true;
  return at;
}

}  // namespace amortix
