// Cost of the terminal backend's own work: decoding key bytes and
// presenting the screen (unchanged, as on every poll, and after a highlight
// move) to a pseudo-terminal that a thread keeps drained.

#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/key_decoder.h"
#include "platform/printer_device.h"
#include "platform/terminal_platform.h"

namespace amortix {
namespace {

// Puts a pseudo-terminal on standard input and output for the life of the
// object, counting what is sent to it.
class PtyStage {
 public:
  PtyStage() {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    int slave = -1;
    if (::openpty(&master_, &slave, nullptr, nullptr, &size) != 0) std::abort();
    // Duplicates keep the real standard input and output reachable once 0 and 1 point at the
    // pseudo-terminal, so that the destructor can put them back.
    savedIn_ = ::dup(0);
    savedOut_ = ::dup(1);
    ::dup2(slave, 0);
    ::dup2(slave, 1);
    ::close(slave);
    ::setenv("TERM", "xterm-256color", 1);
    ::setenv("LC_ALL", "C.UTF-8", 1);
    // A pseudo-terminal buffers only a limited amount, so without a reader the writes being timed
    // would end up blocking. The 20 ms poll limit lets the thread notice stop_ even when nothing
    // arrives.
    drain_ = std::thread([this] {
      char buffer[8192];
      pollfd ready{master_, POLLIN, 0};
      while (!stop_) {
        if (::poll(&ready, 1, 20) > 0) {
          const ssize_t got = ::read(master_, buffer, sizeof buffer);
          if (got <= 0) break;
          bytes_ += static_cast<std::size_t>(got);
        }
      }
    });
  }
  ~PtyStage() {
    ::dup2(savedIn_, 0);
    ::dup2(savedOut_, 1);
    // The thread must have ended before master_ is closed, since it polls and reads that
    // descriptor.
    stop_ = true;
    drain_.join();
    ::close(master_);
  }
  // Counts what the thread has read so far, which can lag behind what has just been written.
  std::size_t Bytes() const { return bytes_; }

 private:
  int master_ = -1, savedIn_ = -1, savedOut_ = -1;
  std::atomic<bool> stop_{false};
  // Added to by the drain thread and read by the benchmark's thread, hence atomic.
  std::atomic<std::size_t> bytes_{0};
  std::thread drain_;
};

ScreenModel MenuScreen() {
  ScreenModel screen;
  for (Cell& cell : screen.cells) cell = {' ', 7, 1, false};
  for (int column = 20; column < 60; ++column) screen.At(6, column).ch = 175;
  return screen;
}

// Rewrites the 20 cells of columns 30 to 49, so a move from one row to another touches 40 cells.
// Column 30 gets character 16 only while the row is highlighted.
void HighlightRow(ScreenModel& screen, int row, bool on) {
  for (int column = 30; column < 50; ++column) {
    Cell& cell = screen.At(row, column);
    cell.fg = on ? 0 : 7;
    cell.bg = on ? 7 : 1;
    cell.ch = column == 30 && on ? 16 : 'E';
  }
}

void BM_PresentUnchanged(benchmark::State& state) {
  // The stage must exist before the terminal is opened on descriptors 0 and 1. Being declared
  // first, it is also destroyed last, after the terminal has gone.
  PtyStage stage;
  auto opened = OpenTerminal(PrinterFromEnvironment());
  if (!opened) return state.SkipWithError(opened.message().c_str());
  std::unique_ptr<TerminalPlatform> terminal = std::move(*opened);
  const ScreenModel screen = MenuScreen();
  // The first call, which has the whole screen to paint, stays outside the loop.
  terminal->Present(screen);
  for (auto _ : state) terminal->Present(screen);
}
BENCHMARK(BM_PresentUnchanged);

void BM_PresentHighlightMove(benchmark::State& state) {
  PtyStage stage;
  auto opened = OpenTerminal(PrinterFromEnvironment());
  if (!opened) return state.SkipWithError(opened.message().c_str());
  std::unique_ptr<TerminalPlatform> terminal = std::move(*opened);
  ScreenModel screen = MenuScreen();
  terminal->Present(screen);
  int row = 8;
  const std::size_t before = stage.Bytes();
  for (auto _ : state) {
    HighlightRow(screen, row, false);
    // Steps through rows 8, 10, 12, 14, 16 and 18, then back to 8.
    row = row == 18 ? 8 : row + 2;
    HighlightRow(screen, row, true);
    terminal->Present(screen);
  }
  terminal.reset();
  state.counters["bytes_per_move"] =
      benchmark::Counter(static_cast<double>(stage.Bytes() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PresentHighlightMove);

void BM_DecodeKeys(benchmark::State& state) {
  // Mixes escape sequences of different lengths, plain digits, control bytes and a two-byte UTF-8
  // character, and ends in a lone ESC, which could also be the start of a sequence.
  const std::string typed = "\x1b[B\x1b[A\x1bOP\x1b[3~100000\r\x7f\xc3\xa9\x1b";
  for (auto _ : state) benchmark::DoNotOptimize(DecodeKeys(typed, true));
}
BENCHMARK(BM_DecodeKeys);

}  // namespace
}  // namespace amortix
