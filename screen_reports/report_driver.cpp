/*
 * Provides what the reports share: the cleared screen with its key bar, the yearly tables and the
 * handling of keys. A report clears the screen, draws while polling for keys between lines, and
 * waits at the end of a page. Each key read is recorded in the state and then judged by its class.
 * Leaving from the middle of a drawing sets the state code first and then throws, so the drawing
 * code needs no exit path of its own.
 */
#include "screen_reports/report_driver.h"

#include "base/cp437.h"
#include "console/keys.h"
#include "console/picture_format.h"
#include "core/analysis_choice.h"
#include "core/state_codes.h"

namespace amortix {
namespace {

constexpr int kKeyBarRow = 25;
constexpr const char* kSpaceBar = "Space Bar";
constexpr double kTooLargeHertz = 159;
constexpr double kTooLargeTicks = 3;

void HideCursor(Console& con) { Locate(con, con.screen.cursorRow, con.screen.cursorColumn, false); }

// Writes "Space Bar" in the given colour and keeps the cursor where it was,
// so that drawing resumes at the same place.
void MarkSpaceBar(MonitorState& s, double foreground) {
  const int row = s.con.screen.cursorRow;
  const int column = s.con.screen.cursorColumn;
  SetColor(s.con, foreground, s.loan.ColorMainBackground);
  PrintAt(s.con, kKeyBarRow, s.spaceBarColumn, kSpaceBar);
  Locate(s.con, row, column, false);
  // The body colours are set whatever was in use before, so a caller drawing in other colours must
  // select them again.
  UseBodyColors(s);
}

void RecordKey(MonitorState& s, const std::string& key) {
  // The cast through unsigned char keeps bytes above 127 positive: 0xE0 becomes 224, not -32.
  s.keyCode = key.empty() ? 0.0f : static_cast<float>(static_cast<unsigned char>(key[0]));
  s.scanChar = keys::IsExtended(key) ? key.substr(1, 1) : std::string();
  s.lastKey = key;
}

[[noreturn]] void LeaveByEscape(MonitorState& s) {
  Locate(s.con, 1, 1, false);
  LeaveReports(s, state::kMonOptStart);
  throw ReportJump{ReportStep::Leave};
}

}  // namespace

void YearTables::Clear() {
  beginBalance.clear();
  principal.clear();
  interest.clear();
  fullCells.clear();
  halfCell.clear();
  interestCells.clear();
}

// Tables are indexed by the year itself, so year 30 needs 31 slots. All six grow together, which
// lets the size of one stand for the rest. The bar cells are only given room here, not values.
void YearTables::Store(int year, double begin, double yearPrincipal, double yearInterest) {
  const std::size_t need = static_cast<std::size_t>(year) + 1;
  if (beginBalance.size() < need) {
    beginBalance.resize(need);
    principal.resize(need);
    interest.resize(need);
    fullCells.resize(need);
    halfCell.resize(need);
    interestCells.resize(need);
  }
  beginBalance[year] = begin;
  principal[year] = yearPrincipal;
  interest[year] = yearInterest;
}

void EnterReports(MonitorState& s) {
  HideCursor(s.con);
  s.loan.ScreenReductionLadder[0] = s.loan.PrincipalReduction;
  s.loan.ScreenIncreaseLadder[0] = s.loan.PaymentIncrease;
  s.interestTypeText = InterestTypeText(s.loan);
  s.dateText = NextPaymentDateText(s.loan);
  ClearReportScreen(s);
}

ReportStep LeaveReports(MonitorState& s, std::string_view code) {
  s.loan.StateCode = code;
  return ReportStep::Leave;
}

void UseBodyColors(MonitorState& s) { SetColor(s.con, s.loan.ColorMenuText, s.loan.ColorMenuBackground); }
void UseTitleColors(MonitorState& s) { SetColor(s.con, s.loan.ColorTitle, s.loan.ColorMenuBackground); }
void UseFrameColors(MonitorState& s) { SetColor(s.con, s.loan.ColorMainText, s.loan.ColorMainBackground); }

void ClearReportScreen(MonitorState& s) {
  SetColor(s.con, s.loan.ColorMainText, s.loan.ColorMainBackground, s.loan.ColorBorder);
  ClearScreen(s.con);
  UseBodyColors(s);
  // The schedule's body covers columns 2 to 79, the other reports' columns 3 to 78.
  const bool wide = ChartKindOf(s.loan) == ChartKind::Schedule;
  const std::string blanks(wide ? 78 : 76, ' ');
  for (int row = 2; row <= 24; ++row) PrintAt(s.con, row, wide ? 2 : 3, blanks);
  DrawKeyBar(s);
}

void DrawKeyBar(MonitorState& s) {
  UseFrameColors(s);
  PrintAt(s.con, kKeyBarRow, 3, "Esc ═ Options Menu"_cp);
  Tab(s.con, 25);
  PrintText(s.con, "  Space Bar ═ pause/continue       "_cp, Ending::Stay);
  // Bytes 0x18 and 0x19 are the up and down arrows of code page 437.
  PrintText(s.con, "\x18 \x19", Ending::Stay);
  PrintText(s.con, " Enter ═ Proceed"_cp, Ending::Stay);
  // The text printed from column 25 starts with two blanks, so "Space Bar" begins at 27. This must
  // change with the text, or the highlight lands beside the words.
  s.spaceBarColumn = 27;
  UseBodyColors(s);
}

KeyClass ClassOfKey(const std::string& key) {
  if (keys::IsSpace(key) || keys::IsEnter(key) || keys::IsDown(key) || keys::IsRight(key)) return KeyClass::Proceed;
  if (keys::IsUp(key) || keys::IsLeft(key)) return KeyClass::Back;
  if (keys::IsEsc(key)) return KeyClass::Escape;
  return KeyClass::Other;
}

KeyClass WaitPageKey(MonitorState& s) {
  MarkSpaceBar(s, s.loan.ColorHighlightedText);
  // Without the flush, a key pressed while the page was drawn would skip it unread.
  FlushKeys(s.con);
  const std::string key = WaitKey(s.con);
  RecordKey(s, key);
  const KeyClass kind = ClassOfKey(key);
  if (kind == KeyClass::Escape) LeaveByEscape(s);
  return kind;
}

void PollReportKey(MonitorState& s) {
  const std::string key = PollKey(s.con);
  if (key.empty()) return;
  RecordKey(s, key);
  const KeyClass kind = ClassOfKey(key);
  if (kind == KeyClass::Escape) LeaveByEscape(s);
  if (kind == KeyClass::Proceed) PauseReport(s);
}

// Nothing is flushed here, so a proceed key already waiting ends the pause at once. The highlight
// is taken back because drawing goes on afterwards.
void PauseReport(MonitorState& s) {
  MarkSpaceBar(s, s.loan.ColorHighlightedText);
  for (;;) {
    const std::string key = WaitKey(s.con);
    RecordKey(s, key);
    const KeyClass kind = ClassOfKey(key);
    if (kind == KeyClass::Escape) LeaveByEscape(s);
    if (kind == KeyClass::Proceed) break;
  }
  MarkSpaceBar(s, s.loan.ColorMainText);
}

void ShowLoanTooLarge(MonitorState& s) {
  Sound(s.con, kTooLargeHertz, kTooLargeTicks);
  SetColor(s.con, s.loan.ColorHighlightedText, s.loan.ColorMainBackground);
  PrintAt(s.con, 23, 8, "Loan too large. Unable to proceed. Try switching to your printer.");
  UseBodyColors(s);
  for (;;) {
    // Esc has already thrown inside WaitPageKey, so the loop only repeats for keys of class Other.
    const KeyClass kind = WaitPageKey(s);
    if (kind == KeyClass::Proceed) {
      ClearReportScreen(s);
      LeaveReports(s, state::kMonOptStart);
      throw ReportJump{ReportStep::Leave};
    }
    if (kind == KeyClass::Back) throw ReportJump{ReportStep::Restart};
  }
}

// A 17-character date ending in column 76 starts at 76 - 17 + 1 = 60. The length is counted in
// bytes, so the text needs one byte per character. A text too long for the space starts at column
// 1 and runs past lastColumn.
void PrintEndingAt(Console& con, int row, int lastColumn, const std::string& text) {
  const int column = lastColumn - static_cast<int>(text.size()) + 1;
  PrintAt(con, row, column < 1 ? 1 : column, text);
}

}  // namespace amortix
