#pragma once
// What the printers share: the bytes written to a descriptor that may be
// slow or gone (a FIFO, a pipe to a command), and how a failure becomes a
// device error number and a line for the user.

#include <string>
#include <string_view>

namespace amortix {

// The device error number of a failed write or close (errno `error`): 27
// out of paper for a full disk, 25 device fault for a reader that has
// gone, 57 device I/O error for the rest.
int WriteErrorNumber(int error);

// "Cannot write NAME: CAUSE".
std::string CannotWrite(const std::string& name, const std::string& cause);

// The cause of a failed write or open, in a few plain words ("no such directory").
std::string PlainCause(int error);

// Writes all of `bytes` to the non-blocking descriptor `fd`, waiting up to
// `timeoutMillis` each time it takes nothing. 0 when all went, else the
// errno: ETIMEDOUT when it took no bytes in time, EPIPE when its reader has
// gone (SIGPIPE is held back meanwhile, so the program is not ended by it),
// ENOSPC when a write took nothing.
int WriteWithin(int fd, std::string_view bytes, int timeoutMillis);

}  // namespace amortix
