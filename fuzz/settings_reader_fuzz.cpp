// The settings file reader on arbitrary bytes: it refuses the file (error
// 62, the record untouched) or gives settings that are all usable: codes
// that exist, colours 0-31, every text colour readable on its background;
// and those settings written out and read back are the same settings, to the
// digits the file form keeps (a value read with more digits loses them once;
// after that, writing and reading changes nothing).

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/runtime_error.h"
#include "core/loan_record.h"
#include "core/settings.h"
#include "fuzz/fuzz_check.h"

namespace {

using amortix::LoanRecord;
using amortix::fuzz::Check;
using amortix::fuzz::CheckOn;
using amortix::fuzz::Escaped;

constexpr double LoanRecord::*kColors[] = {
    &LoanRecord::ColorMainText,       &LoanRecord::ColorHighlightedText, &LoanRecord::ColorGraphPrincipal,
    &LoanRecord::ColorGraphInterest,  &LoanRecord::ColorMainBackground,  &LoanRecord::ColorBorder,
    &LoanRecord::ColorMenuBackground, &LoanRecord::ColorMenuText,        &LoanRecord::ColorBlinkingYes,
    &LoanRecord::ColorBlinkingNo,     &LoanRecord::ColorSpare,           &LoanRecord::ColorTitle,
};

int Shown(double color) { return static_cast<int>(std::lround(color)) & 15; }

bool OneOf(const std::string& text, std::initializer_list<const char*> allowed) {
  for (const char* a : allowed) {
    if (text == a) return true;
  }
  return false;
}

void CheckUsable(const LoanRecord& s, std::string_view shown) {
  CheckOn(OneOf(s.MonitorType, {"C", "M"}), "monitor type", shown);
  CheckOn(OneOf(s.PrinterType, {"I", "II", "L"}), "printer type", shown);
  CheckOn(OneOf(s.PaperFeed, {"T", "S"}), "paper feed", shown);
  for (double LoanRecord::*color : kColors) {
    const double c = s.*color;
    CheckOn(std::isfinite(c) && std::lround(c) >= 0 && std::lround(c) <= 31, "colour out of range", shown);
  }
  CheckOn(std::isfinite(s.SettingsSpare), "spare value not finite", shown);
  // Every text colour drawn on a background differs from it: main text,
  // highlights and the interest graph on the main background; menu text,
  // titles, the principal graph and the blinking answers on the menu background.
  struct Pair {
    double text, background;
    const char* what;
  };
  const Pair pairs[] = {
      {s.ColorMainText, s.ColorMainBackground, "main text unreadable"},
      {s.ColorHighlightedText, s.ColorMainBackground, "highlighted text unreadable"},
      {s.ColorGraphPrincipal, s.ColorMenuBackground, "principal graph unreadable"},
      {s.ColorGraphInterest, s.ColorMainBackground, "interest graph unreadable"},
      {s.ColorMenuText, s.ColorMenuBackground, "menu text unreadable"},
      {s.ColorTitle, s.ColorMenuBackground, "title unreadable"},
      {s.ColorBlinkingYes, s.ColorMenuBackground, "blinking yes unreadable"},
      {s.ColorBlinkingNo, s.ColorMenuBackground, "blinking no unreadable"},
  };
  for (const Pair& pair : pairs) CheckOn(Shown(pair.text) != Shown(pair.background), pair.what, shown);
}

bool SameSettings(const LoanRecord& a, const LoanRecord& b, bool exactly) {
  const auto same = [&](double x, double y, bool single) {
    return exactly ? x == y : amortix::fuzz::SameToFileDigits(x, y, single);
  };
  for (double LoanRecord::*color : kColors) {
    if (!same(a.*color, b.*color, false)) return false;
  }
  return a.MonitorType == b.MonitorType && a.PrinterType == b.PrinterType && a.PaperFeed == b.PaperFeed &&
         same(a.SettingsSpare, b.SettingsSpare, true) && a.HeadingMode == b.HeadingMode &&
         a.CoverShowsName == b.CoverShowsName && a.CoverShowsDate == b.CoverShowsDate;
}

// Reads settings the program wrote into `into`; gives them written again.
std::string ReadBack(const std::string& written, LoanRecord& into) {
  try {
    amortix::ReadSettings(written, into);
  } catch (const amortix::RuntimeError&) {
    amortix::fuzz::Fail("the written settings are refused", Escaped(written));
  }
  return amortix::SettingsLine(into);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  LoanRecord read;
  read.MonitorType = "untouched";
  try {
    amortix::ReadSettings(text, read);
  } catch (const amortix::RuntimeError& error) {
    Check(error.number == 62, "refused with another error than 62", std::to_string(error.number));
    CheckOn(read.MonitorType == "untouched", "a refused file changed the record", text);
    return 0;
  }
  CheckUsable(read, text);

  // Written, read back, and once more: the same to the file's digits, then exactly.
  LoanRecord again = read, third = read;
  const std::string written = amortix::SettingsLine(read);
  const std::string rewritten = ReadBack(written, again);
  ReadBack(rewritten, third);
  if (!SameSettings(read, again, false)) {
    amortix::fuzz::Fail("settings change when written and read back", Escaped(text) + " -> " + Escaped(written));
  }
  CheckUsable(again, written);
  if (!SameSettings(again, third, true) || rewritten != amortix::SettingsLine(third)) {
    amortix::fuzz::Fail("settings written a second time change", Escaped(written) + " -> " + Escaped(rewritten));
  }
  return 0;
}
