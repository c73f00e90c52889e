#include "core/settings.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/file_values.h"
#include "console/picture_format.h"
#include "console/runtime_error.h"
#include "core/color_palettes.h"
#include "core/color_readability.h"
#include "core/disk.h"
#include "core/error_trap.h"
#include "core/printer_kind.h"
#include "core/state_codes.h"

namespace amortix {
namespace {

constexpr std::size_t kValueCount = 19;
constexpr std::array<std::string_view, 2> kMonitorCodes = {"C", "M"};
constexpr std::array<std::string_view, 2> kPaperFeedCodes = {"T", "S"};
// Location numbers shown with a disk error: which step of the settings file failed.
constexpr int kLocationRead = 1;
constexpr int kLocationWriteDefaults = 2;
constexpr int kLocationSave = 3;
// Retries in a row that need no answer (53, 55, 62) before the user is told:
// a start-up needs two at most, and a disk that keeps failing that way must
// not hang the program without a word.
constexpr int kSilentRetries = 3;

// Fields 4 to 15 of the file, in file order.
constexpr std::array<ColorField, 12> kColorFields = {
    &LoanRecord::ColorMainText,       &LoanRecord::ColorHighlightedText, &LoanRecord::ColorGraphPrincipal,
    &LoanRecord::ColorGraphInterest,  &LoanRecord::ColorMainBackground,  &LoanRecord::ColorBorder,
    &LoanRecord::ColorMenuBackground, &LoanRecord::ColorMenuText,        &LoanRecord::ColorBlinkingYes,
    &LoanRecord::ColorBlinkingNo,     &LoanRecord::ColorSpare,           &LoanRecord::ColorTitle,
};

std::string FileNumber(FormatValue value) { return NumberText(value, NumberForm::File); }

bool ReadNumber(const FileValue& value, double& out) { return ParseFileNumber(value.text, out); }

bool ReadColor(const FileValue& text, double& out) {
  double read = 0;
  if (!ReadNumber(text, read)) return false;
  // Kept as the file form holds it, so that the colour shown now is the one
  // shown after the next save and start: 0.49999999999999994 shows colour 0
  // but is written as .5, which shows colour 1.
  double value = read;
  if (!ParseFileNumber(FileNumber(read), value)) value = read;
  const long shown = std::lround(value);
  if (shown < 0 || shown > 31) return false;
  out = value;
  return true;
}

void ReadCode(const FileValue& value, std::span<const std::string_view> allowed, std::string& out) {
  for (std::string_view code : allowed) {
    if (!value.damaged && value.text == code) {
      out = value.text;
      return;
    }
  }
}

// A text colour that would show the same colour as its background takes its
// default; the background too when the default would still not show.
// Repeated, since a background that changes can meet another pair.
void KeepTextReadable(LoanRecord& loan) {
  LoanRecord defaults;
  ApplyDefaultSettings(defaults);
  for (bool changed = true; changed;) {
    changed = false;
    for (const ColorPair& pair : kReadablePairs) {
      if (!ShowsAsItsBackground(loan, pair)) continue;
      loan.*pair.text = defaults.*pair.text;
      if (ShowsAsItsBackground(loan, pair)) loan.*pair.background = defaults.*pair.background;
      changed = true;
    }
  }
}

// The settings-load handler deals with these without asking the user.
bool IsRecoveredSilently(int number) {
  return number == errors::kFileNotFound || number == errors::kFileAlreadyOpen || number == errors::kPastEndOfFile;
}

RuntimeError AtLocation(const RuntimeError& error, int location) {
  return RuntimeError(error.number, error.location != 0 ? error.location : location, error.what());
}

// The text of a settings file that was read: its values; else those of its
// first line, when that line holds them all; else the defaults. The file is
// left as it is either way: it may be the user's own, and the user is told.
void UseSettingsText(App& app, std::string_view text) {
  try {
    ReadSettings(text, app.loan);
    return;
  } catch (const RuntimeError& error) {
    if (error.number != errors::kPastEndOfFile) throw;
  }
  const std::string problem = std::string(kSettingsFile) + " is not a settings file; it is left as it is.";
  const std::size_t lineEnd = text.find_first_of("\r\n");
  if (lineEnd != std::string_view::npos && lineEnd < text.size()) {
    try {
      ReadSettings(text.substr(0, lineEnd), app.loan);
      ReportSettingsNotUsed(app, problem, "The settings of its first line are used.");
      return;
    } catch (const RuntimeError& error) {
      if (error.number != errors::kPastEndOfFile) throw;
    }
  }
  ApplyDefaultSettings(app.loan);
  ReportSettingsNotUsed(app, problem, "The default settings are used.");
}

// No settings file could be read: the defaults. They are written only where
// the name is free (not a link that leads nowhere, a pipe or a device); a
// write that fails is told once and the program goes on with them.
void UseDefaultsForAMissingFile(App& app) {
  ApplyDefaultSettings(app.loan);
  if (app.disk.HasEntry(kSettingsFile)) {
    ReportSettingsNotUsed(app, std::string(kSettingsFile) + " is not a file that can be read; it is left as it is.",
                          "The default settings are used.");
    return;
  }
  int silentRetries = 0;
  for (;;) {
    try {
      // A settings file that another program writes meanwhile is theirs:
      // it is kept, and this run goes on with the defaults.
      app.disk.WriteNewFile(kSettingsFile, SettingsLine(app.loan));
      return;
    } catch (const RuntimeError& caught) {
      const RuntimeError error = AtLocation(caught, kLocationWriteDefaults);
      if (error.number == errors::kFileAlreadyOpen && ++silentRetries <= kSilentRetries) continue;
      ReportSettingsNotUsed(app, SettingsLoadErrorText(error),
                            std::string(kSettingsFile) + " cannot be written: the default settings are used.");
      return;
    }
  }
}

}  // namespace

void ApplyDefaultSettings(LoanRecord& loan) {
  loan.MonitorType = "C";
  loan.PrinterType = PrinterCode(PrinterKind::GraphicsI);
  loan.PaperFeed = "T";
  LoadColorPalette(loan);
  loan.SettingsSpare = 0;
  loan.HeadingMode = "D";
  loan.CoverShowsName = "Y";
  loan.CoverShowsDate = "Y";
}

std::string SettingsLine(const LoanRecord& loan) {
  std::string line =
      QuotedFileText(loan.MonitorType) + "," + QuotedFileText(loan.PrinterType) + "," + QuotedFileText(loan.PaperFeed);
  for (ColorField field : kColorFields) line += "," + FileNumber(loan.*field);
  line += "," + FileNumber(loan.SettingsSpare);
  line += "," + QuotedFileText(loan.HeadingMode) + "," + QuotedFileText(loan.CoverShowsName) + "," +
          QuotedFileText(loan.CoverShowsDate);
  return line + "\r\n";
}

void ReadSettings(std::string_view text, LoanRecord& loan) {
  // A file longer than any settings line is damaged as a whole.
  const std::vector<FileValue> values =
      text.size() > kMaxDataFileBytes ? std::vector<FileValue>{} : SplitFileValues(text, kValueCount);
  if (values.size() < kValueCount) {
    throw RuntimeError(errors::kPastEndOfFile, 0, "the settings file ends before its last value");
  }
  LoanRecord read;
  ApplyDefaultSettings(read);
  ReadCode(values[0], kMonitorCodes, read.MonitorType);
  ReadCode(values[1], kPrinterCodes, read.PrinterType);
  ReadCode(values[2], kPaperFeedCodes, read.PaperFeed);
  for (std::size_t i = 0; i < kColorFields.size(); ++i) ReadColor(values[3 + i], read.*kColorFields[i]);
  double spare = 0;
  if (ReadNumber(values[15], spare) && std::fabs(spare) <= FLT_MAX) read.SettingsSpare = static_cast<float>(spare);
  // Texts that hold a double quote could not be written back: defaults.
  for (auto [index, field] : {std::pair{16, &LoanRecord::HeadingMode}, std::pair{17, &LoanRecord::CoverShowsName},
                              std::pair{18, &LoanRecord::CoverShowsDate}}) {
    if (!values[index].damaged) read.*field = values[index].text;
  }
  KeepTextReadable(read);

  loan.MonitorType = read.MonitorType;
  loan.PrinterType = read.PrinterType;
  loan.PaperFeed = read.PaperFeed;
  for (ColorField field : kColorFields) loan.*field = read.*field;
  loan.SettingsSpare = read.SettingsSpare;
  loan.HeadingMode = read.HeadingMode;
  loan.CoverShowsName = read.CoverShowsName;
  loan.CoverShowsDate = read.CoverShowsDate;
}

void LoadSettings(App& app) {
  int silentRetries = 0;
  for (;;) {
    try {
      const std::string text = app.disk.ReadFile(kSettingsFile);
      UseSettingsText(app, text);
      return;
    } catch (const RuntimeError& caught) {
      const RuntimeError error = AtLocation(caught, kLocationRead);
      if (error.number == errors::kFileNotFound) return UseDefaultsForAMissingFile(app);
      if (!IsRecoveredSilently(error.number)) {
        silentRetries = 0;
      } else if (++silentRetries > kSilentRetries) {
        ReportSettingsLoadError(app, error);
        silentRetries = 0;
      }
      HandleSettingsLoadError(app, error);
    }
  }
}

bool SaveSettings(App& app) {
  int silentRetries = 0;
  for (;;) {
    try {
      app.disk.WriteFile(kSettingsFile, SettingsLine(app.loan));
      return true;
    } catch (const RuntimeError& caught) {
      const RuntimeError error = AtLocation(caught, kLocationSave);
      if (error.number == errors::kFileAlreadyOpen && ++silentRetries <= kSilentRetries) continue;
      silentRetries = 0;
      if (!AskToRetrySettingsSave(app, error)) {
        app.loan.StateCode = state::kMainMenuCust;
        return false;
      }
    }
  }
}

}  // namespace amortix
