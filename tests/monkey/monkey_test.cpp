// The whole program under random keys, with disk and printer faults thrown
// in at random: after every key the screen shows no overflowed number (the
// '%' mark), no "nan" or "inf", nothing printed past the end of row 25, and
// the program never spins without asking for a key.
//
// Seeded, so a failure reproduces: the message gives the seed and the key.
//   AMORTIX_MONKEY_SEED=n   run that seed only
//   AMORTIX_MONKEY_KEYS=n   keys per seed (a soak test: AMORTIX_MONKEY_KEYS=1000000)

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <random>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/dispatcher.h"
#include "console/console.h"
#include "core/app.h"
#include "core/loan_record.h"
#include "tests/testkit/memory_disk.h"
#include "tests/testkit/scripted_platform.h"

namespace amortix::testkit {
namespace {

// Calls into the platform (polls, waits, clock reads, sleeps) between two
// keys. The longest legitimate stretch is a printed report of the longest
// loan, which polls once a line; far beyond that, the program is spinning.
constexpr long kMostCallsPerKey = 200000;

// Thrown through the program from the platform; not a std::exception, so
// that no handler of the program can take it for one of its own failures.
struct MonkeyFault {
  std::string what;
};
struct MonkeyDone {};

// Keys as a user might hit them, the ones that move through the screens
// more often than the rest.
struct WeightedKey {
  const char* token;
  int weight;
};
const std::vector<WeightedKey>& Keys() {
  static const std::vector<WeightedKey> keys = [] {
    std::vector<WeightedKey> k = {
        {"Enter", 60}, {"Esc", 30}, {"Down", 40}, {"Up", 15},  {"Left", 8}, {"Right", 12},     {"Space", 25},
        {"Del", 6},    {"Home", 3}, {"End", 3},   {"PgUp", 2}, {"PgDn", 2}, {"Ins", 2},        {"Tab", 2},
        {"F1", 8},     {"F2", 2},   {"F3", 4},    {"F4", 1},   {"F5", 1},   {"F6", 1},         {"F7", 1},
        {"F8", 1},     {"F9", 1},   {"F10", 4},   {"E", 6},    {"N", 8},    {"O", 5},          {"S", 5},
        {"C", 5},      {"X", 3},    {"Y", 8},     {"y", 3},    {"n", 3},    {"Backspace", 10}, {".", 6},
    };
    for (const char* digit : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}) k.push_back({digit, 9});
    for (const char* letter : {"a", "b", "e", "f", "m", "p", "q", "r", "s", "t", "z", "A", "B", "M", "P", "Q"}) {
      k.push_back({letter, 1});
    }
    return k;
  }();
  return keys;
}

class MonkeyPlatform : public ScriptedPlatform {
 public:
  MonkeyPlatform(std::uint32_t seed, long keyCount, MemoryDisk& disk) : rng_(seed), keysLeft_(keyCount), disk_(disk) {
    std::vector<int> weights;
    for (const WeightedKey& k : Keys()) weights.push_back(k.weight);
    pick_ = std::discrete_distribution<int>(weights.begin(), weights.end());
  }

  void Watch(Console& con) { con_ = &con; }
  long keysTyped() const { return keysTyped_; }
  std::string LastKeys() const {
    std::string text;
    for (const std::string& k : recent_) text += k + " ";
    return text;
  }

  void Present(const ScreenModel& screen) override {
    ScriptedPlatform::Present(screen);
    CheckScreen(screen);
  }
  std::string PollKey() override {
    Count();
    // Now and then a key arrives while the program is busy (Esc or Space
    // during a report, type-ahead elsewhere).
    if (ScriptDone() && keysLeft_ > 0 && Chance(0.002)) NextKey("~");
    std::string key = ScriptedPlatform::PollKey();
    if (!key.empty()) callsSinceKey_ = 0;
    return key;
  }
  void WaitForKey(int millis) override {
    Count();
    if (ScriptDone()) {
      if (keysLeft_ <= 0) throw MonkeyDone{};
      NextKey("");
    }
    ScriptedPlatform::WaitForKey(millis);
    callsSinceKey_ = 0;
  }
  std::string ClockText() override {
    Count();
    return ScriptedPlatform::ClockText();
  }
  void Sleep(int millis) override {
    Count();
    ScriptedPlatform::Sleep(millis);
  }

 private:
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }

  void Count() {
    if (++callsSinceKey_ > kMostCallsPerKey) {
      throw MonkeyFault{"no key asked for in " + std::to_string(kMostCallsPerKey) + " platform calls"};
    }
  }

  void NextKey(const std::string& busy) {
    MaybeInjectFault();
    std::vector<std::string> tokens = {busy + Keys()[pick_(rng_)].token};
    if (busy.empty() && Chance(0.03)) tokens = AKnownWay();
    Type(tokens);
    keysLeft_ -= static_cast<long>(tokens.size());
    keysTyped_ += static_cast<long>(tokens.size());
    for (const std::string& token : tokens) recent_.push_back(token);
    while (recent_.size() > 40) recent_.pop_front();
  }

  std::string OneOf(std::initializer_list<const char*> choices) { return *(choices.begin() + rng_() % choices.size()); }

  // Random keys seldom get a whole loan through the loan information
  // screen; now and then the monkey types one as a user who knows the way
  // would (from the main menu: New Loan, the terms, the dates, no changes),
  // then sets random options and proceeds, so the reports run too.
  std::vector<std::string> AKnownWay() {
    std::vector<std::string> keys = {"n", "My Loan", "Enter", Chance(0.3) ? "Space" : "Enter"};
    if (keys.back() == "Space") keys.push_back("Enter");
    for (const std::string& value :
         {OneOf({"100000", "2500", "999999", "45000.5", "1"}), OneOf({"30", "15", "1", "5"}),
          OneOf({"10", "7.25", "0.5", "18", "29.99"}), OneOf({"12", "52", "26", "4", "1", "2", "6"})}) {
      keys.push_back(value);
      keys.push_back("Enter");
    }
    for (const char* key : {"Space", "Enter", "Space", "Enter", "Enter"}) keys.push_back(key);
    for (const std::string& value : {OneOf({"1", "3", "12"}), OneOf({"1", "15", "31"}), OneOf({"2027", "1996"})}) {
      keys.push_back(value);
      keys.push_back("Enter");
    }
    for (const char* key : {"Enter", "Enter", "Enter", "n"}) keys.push_back(key);
    for (int field = 0; field < 8; ++field) {
      if (Chance(0.4)) keys.push_back("Space");
      if (Chance(0.2)) keys.push_back(OneOf({"100", "1000", "5", "25"}));
      keys.push_back("Enter");
    }
    for (int more = 2 + static_cast<int>(rng_() % 20); more > 0; --more) {
      keys.push_back(OneOf({"Enter", "Enter", "Enter", "Enter", "Space", "Esc"}));
    }
    return keys;
  }

  // Disk and printer failures with the error numbers the real devices give.
  void MaybeInjectFault() {
    static constexpr int kDiskErrors[] = {53, 57, 70, 71};
    static constexpr int kPrinterErrors[] = {24, 25, 27, 57};
    const auto any = [&](const auto& numbers) {
      return numbers[std::uniform_int_distribution<std::size_t>(0, std::size(numbers) - 1)(rng_)];
    };
    if (Chance(0.01)) disk_.FailReads(any(kDiskErrors), 1 + static_cast<int>(rng_() % 3));
    if (Chance(0.01)) disk_.FailWrites(any(kDiskErrors), 1 + static_cast<int>(rng_() % 3));
    if (Chance(0.01)) printer.FailAfter(rng_() % 20000, any(kPrinterErrors));
    if (Chance(0.02)) printer.Heal();
    if (printer.bytes.size() > (1u << 22)) printer.bytes.clear();  // keep the soak test's memory flat
  }

  void CheckScreen(const ScreenModel& screen) {
    static const std::regex overflow("%[-$0-9NI]");  // "%12", "%-5", "%$1,000", "%NAN", "%INF"
    static const std::regex notANumber("(^|[^A-Za-z])(nan|inf)([^A-Za-z]|$)", std::regex::icase);
    for (int row = 1; row <= kScreenRows; ++row) {
      const std::string text = RowText(screen, row);
      if (std::regex_search(text, overflow)) throw MonkeyFault{"overflow mark on row " + std::to_string(row)};
      if (std::regex_search(text, notANumber)) throw MonkeyFault{"nan or inf on row " + std::to_string(row)};
    }
    if (con_ != nullptr && con_->droppedPastEnd != 0) throw MonkeyFault{"text printed past the end of row 25"};
  }

  std::mt19937 rng_;
  std::discrete_distribution<int> pick_;
  long keysLeft_;
  long keysTyped_ = 0;
  long callsSinceKey_ = 0;
  MemoryDisk& disk_;
  Console* con_ = nullptr;
  std::deque<std::string> recent_;
};

std::string ScreenDump(const ScreenModel& screen) {
  std::string dump;
  for (int row = 1; row <= kScreenRows; ++row) dump += RowText(screen, row) + "\n";
  return dump;
}

long EnvironmentNumber(const char* name, long fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::strtol(value, nullptr, 10) : fallback;
}

// Runs the program on the seed's keys; it starts again after every Exit,
// with the settings it saved on the disk. Empty when every key went by
// without a fault; otherwise what went wrong, where, and the screen.
std::string RunMonkey(std::uint32_t seed, long keyCount) {
  MemoryDisk disk;
  MonkeyPlatform platform(seed, keyCount, disk);
  for (int starts = 0;; ++starts) {
    LoanRecord loan;
    Console con(platform);
    App app{loan, con, disk};
    platform.Watch(con);
    const auto failure = [&](const std::string& what) {
      return "seed " + std::to_string(seed) + ", key " + std::to_string(platform.keysTyped()) + ": " + what +
             "\nlast keys: " + platform.LastKeys() + "\nStateCode \"" + loan.StateCode + "\"\n" +
             ScreenDump(con.screen);
    };
    try {
      RunProgram(app);
    } catch (const MonkeyDone&) {
      return "";
    } catch (const MonkeyFault& fault) {
      return failure(fault.what);
    } catch (const std::exception& e) {
      return failure(std::string("the program ended with an exception: ") + e.what());
    }
    if (platform.keysTyped() == 0 && starts > 0) return failure("the program ends without reading a key");
  }
}

TEST(MonkeyTest, RandomKeysWithDiskAndPrinterFaultsNeverBreakTheScreen) {
  const long keys = EnvironmentNumber("AMORTIX_MONKEY_KEYS", 1500);
  const long onlySeed = EnvironmentNumber("AMORTIX_MONKEY_SEED", -1);
  std::vector<std::uint32_t> seeds = {1, 2, 3};
  if (onlySeed >= 0) seeds = {static_cast<std::uint32_t>(onlySeed)};
  for (std::uint32_t seed : seeds) {
    const std::string failure = RunMonkey(seed, keys);
    EXPECT_TRUE(failure.empty()) << failure << "reproduce with AMORTIX_MONKEY_SEED=" << seed
                                 << " AMORTIX_MONKEY_KEYS=" << keys;
  }
}

}  // namespace
}  // namespace amortix::testkit
