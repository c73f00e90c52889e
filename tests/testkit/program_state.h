#pragma once
// What a program on a terminal is doing at this moment, as Linux shows it
// in /proc, so that a test drives it by its state, never by a fixed wait:
// keys go to a program that waits for them, the screen is read once the
// program has drawn it and the terminal has taken every byte of it.

#include <sys/types.h>

#include <string>

namespace amortix::testkit {

// `pid` itself or the first of its descendants whose command is `name`
// (a program run by a shell or by strace), or 0 when there is none.
pid_t FindProcess(pid_t pid, const std::string& name);

enum class KeyWait {
  Waiting,  // blocked in its wait for a key, every key read, all it wrote taken by the terminal
  Busy,     // anything else: running, pausing, keys or output still in the terminal
  Unknown,  // /proc does not tell (another system, not allowed to look)
};
KeyWait KeyWaitOf(pid_t pid);

// The bytes the process has read so far, from its terminal and any file,
// or -1 when it is gone.
long long BytesRead(pid_t pid);

// Waits until the process has read past `readBefore` (the key sent since
// has reached it), at most `seconds`; true at once when it has ended.
bool WaitUntilRead(pid_t pid, long long readBefore, int seconds);

// Waits until the process has read past `readBefore` (the key sent since
// has reached it) and then waits for a key again; at most `seconds`. True
// at once when the process has ended.
bool WaitUntilKeyTaken(pid_t pid, long long readBefore, int seconds);

// Waits until the program waits for a key, at most `seconds` (a bound
// against a hang, far beyond what a busy machine takes). True when it
// came; false when /proc never told (see ShowsKeyWaits).
bool WaitForKeyWait(pid_t pid, int seconds);

// Whether /proc shows this machine's tests what the running process `pid`
// reads and waits for; a test that drives a program by its state skips
// where it does not (another system, or not allowed to look), since it
// could only guess there.
bool ShowsKeyWaits(pid_t pid);

}  // namespace amortix::testkit
