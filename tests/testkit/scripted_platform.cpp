/*
 * Plays a list of written keys to the program and records what it shows and prints, on a virtual
 * clock. Type turns tokens into entries of pending_; WaitForKey releases the front entry into
 * buffer_ or pasted_, and PollKey hands keys out from there. Entries marked with '~' need no wait
 * and can come straight from pending_ through PollKey. The script's order is kept: an entry still
 * waiting at the front holds back those behind it.
 */
#include "tests/testkit/scripted_platform.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "console/keys.h"

namespace amortix::testkit {

void MemoryPrinter::Write(std::string_view data) {
  // The part that still fits is kept before the throw: with a limit of 10 and 8 bytes stored, a
  // write of 5 adds 2 and fails.
  if (bytes.size() + data.size() > failAt_) {
    bytes.append(data.substr(0, failAt_ > bytes.size() ? failAt_ - bytes.size() : 0));
    throw RuntimeError(failNumber_, 0, "printer failed");
  }
  bytes.append(data);
}

void MemoryPrinter::Finish() {
  // Reaching the limit exactly passes Write, so the failure shows here instead.
  if (bytes.size() >= failAt_) throw RuntimeError(failNumber_, 0, "printer failed");
  ++finishedReports;
}

void MemoryPrinter::FailAfter(std::size_t byteCount, int number) {
  failAt_ = byteCount;
  failNumber_ = number;
}

std::vector<std::string> KeysOfToken(const std::string& token) {
  static const std::map<std::string, std::string> named = {
      {"Enter", "\r"},
      {"Esc", "\x1b"},
      {"Space", " "},
      {"Backspace", "\b"},
      {"Tab", "\t"},
      {"F1", keys::Extended(keys::kScanF1)},
      {"F2", keys::Extended(60)},
      {"F3", keys::Extended(keys::kScanF3)},
      {"F4", keys::Extended(62)},
      {"F5", keys::Extended(63)},
      {"F6", keys::Extended(64)},
      {"F7", keys::Extended(65)},
      {"F8", keys::Extended(66)},
      {"F9", keys::Extended(67)},
      {"F10", keys::Extended(keys::kScanF10)},
      {"PgUp", keys::Extended(73)},
      {"PgDn", keys::Extended(81)},
      {"Ins", keys::Extended(82)},
      {"Home", keys::Extended(keys::kScanHome)},
      {"End", keys::Extended(keys::kScanEnd)},
      {"Up", keys::Extended(keys::kScanUp)},
      {"Down", keys::Extended(keys::kScanDown)},
      {"Left", keys::Extended(keys::kScanLeft)},
      {"Right", keys::Extended(keys::kScanRight)},
      {"Del", keys::Extended(keys::kScanDel)},
  };
  if (auto it = named.find(token); it != named.end()) return {it->second};
  std::vector<std::string> out;
  for (char c : token) out.emplace_back(1, c);
  return out;
}

void ScriptedPlatform::Type(std::initializer_list<std::string> tokens) { Type(std::vector<std::string>(tokens)); }

void ScriptedPlatform::Type(const std::vector<std::string>& tokens) {
  for (const std::string& token : tokens) {
    if (token.starts_with("Paste:")) {
      pending_.push_back({token.substr(6), -1, true});
      continue;
    }
    if (token.starts_with("Burst:")) {
      std::vector<std::string> keys;
      std::size_t from = 6;
      for (std::size_t bar; from <= token.size(); from = bar + 1) {
        // Without a further bar the piece runs to the token's end, and from then lands past the
        // size, which ends the loop.
        bar = std::min(token.find('|', from), token.size());
        for (std::string& key : KeysOfToken(token.substr(from, bar - from))) keys.push_back(std::move(key));
      }
      pending_.push_back({"", -1, false, std::move(keys)});
      continue;
    }
    std::size_t busy = 0;
    while (busy < token.size() && token[busy] == '~') ++busy;
    if (busy == token.size()) busy = 0;  // "~" alone types the character itself
    const std::string rest = token.substr(busy);
    bool first = true;
    for (const std::string& key : KeysOfToken(rest)) {
      // One '~' gives 0 empty polls, three give 2; later characters of the same token get 0 and
      // follow on the next polls. Without '~' it is -1, which PollKey leaves for WaitForKey.
      const int emptyPolls = busy == 0 ? -1 : (first ? static_cast<int>(busy) - 1 : 0);
      pending_.push_back({key, emptyPolls});
      first = false;
    }
  }
}

void ScriptedPlatform::SetClock(int hours, int minutes, int seconds) {
  // Keeps the virtual day and replaces the time of day, so ElapsedMillis can go backwards.
  const long long day = millis_ / (24LL * 3600 * 1000);
  millis_ = day * 24LL * 3600 * 1000 + ((hours * 60LL + minutes) * 60 + seconds) * 1000;
}

void ScriptedPlatform::Present(const ScreenModel& screen) {
  ++presentCount;
  for (int row = 22; row <= 24; ++row) {
    std::string text = RowText(screen, row);
    std::string& last = lastMessageRows_[row - 22];
    if (text == last) continue;
    // Remembered even when the row is blank, so a message shown, cleared and shown again is
    // recorded twice.
    last = text;
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    // Columns before the first non-blank are blanks, one byte each.
    const int column = static_cast<int>(first) + 1;
    const Cell& cell = screen.At(row, column);
    shownLines.push_back({row, column, text.substr(first, text.find_last_not_of(' ') - first + 1), cell.fg, cell.bg});
  }
}

bool ScriptedPlatform::Showed(std::string_view text, int column) const {
  text = text.substr(0, text.find_last_not_of(' ') + 1);  // shown lines are kept without trailing blanks
  for (const ShownLine& line : shownLines) {
    if (line.column == column && std::string_view(line.text).substr(0, text.size()) == text) return true;
  }
  return false;
}

std::string ScriptedPlatform::PollKey() {
  if (!pasted_.empty()) {
    std::string key = pasted_.front();
    pasted_.pop_front();
    return key;
  }
  if (!buffer_.empty()) {
    std::string key = buffer_.front();
    buffer_.pop_front();
    return key;
  }
  if (!pending_.empty() && pending_.front().emptyPollsBefore >= 0) {
    Scripted& next = pending_.front();
    if (next.emptyPollsBefore > 0) {
      --next.emptyPollsBefore;
      return "";
    }
    std::string key = next.key;
    pending_.pop_front();
    return key;
  }
  return "";
}

void ScriptedPlatform::WaitForKey(int) {
  millis_ += 10;
  if (!buffer_.empty() || !pasted_.empty()) return;
  if (pending_.empty()) throw ScriptExhausted();
  // A '~' entry at the front is released here too, whatever empty polls it has left.
  const Scripted next = pending_.front();
  pending_.pop_front();
  if (!next.burst.empty()) {
    buffer_.insert(buffer_.end(), next.burst.begin(), next.burst.end());
    return;
  }
  if (!next.paste) {
    buffer_.push_back(next.key);
    return;
  }
  for (char c : next.key) pasted_.emplace_back(1, c);
}

// PollKey would hand out pasted keys first, so they are set aside while the loop drains the rest.
// The loop also takes '~' entries that are due; one with empty polls left loses one of them and
// ends the loop.
void ScriptedPlatform::DiscardTypeAhead() {
  std::deque<std::string> pasted = std::move(pasted_);
  pasted_.clear();
  while (!PollKey().empty()) {
  }
  pasted_ = std::move(pasted);
}

std::string ScriptedPlatform::ClockText() {
  // Moving the clock on each read lets a loop that waits for the time to change come to an end:
  // the fourth read from 09:00:00 gives 09:00:01.
  millis_ += 250;
  const long long secondsOfDay = (millis_ / 1000) % (24 * 3600);
  char text[16];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", secondsOfDay / 3600, secondsOfDay / 60 % 60,
                secondsOfDay % 60);
  return text;
}

}  // namespace amortix::testkit
