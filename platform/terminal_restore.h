#pragma once
// Giving the terminal back whatever happens: the bytes and modes that
// restore it, sent by the signal handlers (Ctrl+C, SIGTERM, SIGHUP, crashes)
// and by an uncaught exception as well as by a normal end (ending the
// printer commands still running with it, platform/child_groups.h); the window-change
// signal, noted for the next paint; and the wake pipe that signal writes to,
// so a wait in poll() returns at once.
//
// There is one terminal per process: this is process state, set up by the
// terminal platform before it arms the handlers and read only by them after.

#include <string>

#include "base/result.h"

namespace amortix {

// True while a terminal is taken over (armed and not yet restored).
bool TerminalRestoreArmed();

// Keeps the terminal's modes as they are now, to be set back at the end.
void SaveTerminalModes();
// Sets the saved modes back.
void RestoreTerminalModes();

// The bytes that give the terminal back (ncurses' own capabilities, the
// cursor style, a size request). Texts that do not fit are left out.
void ClearRestoreBytes();
void AppendRestoreBytes(const char* text);

// Opens the wake pipe, or refuses with a one-line message.
Result<void> OpenWakePipe();
void CloseWakePipe();
int WakeReadDescriptor();
// Empties the wake pipe; true when anything was in it.
bool DrainWakePipe();

// A window change not yet taken into account (also set to force one read of
// the size). TakeResizeRequest clears it.
void RequestResize();
bool TakeResizeRequest();

// Installs the handlers of the ending signals, the window change and
// std::terminate, and arms the restore.
void ArmTerminalRestore();
// Puts the previous signal handlers back (the restore itself is not sent).
void RemoveRestoreHandlers();
// The normal end has given the terminal back: the handlers have nothing left to do.
void DisarmTerminalRestore();

// Async-signal-safe: sends the restore bytes and sets the modes back, once.
void RestoreTerminalNow();

// The terminal has hung up (its window closed, its connection dropped):
// nobody can answer the program any more. It ends here, with the status a
// shell gives a hangup, since SIGHUP may be blocked or ignored by whoever
// started it, and then no signal would ever end it.
[[noreturn]] void EndOnHangup();

}  // namespace amortix
