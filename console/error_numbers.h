#pragma once
// The program's run-time error numbers: what a RuntimeError carries and
// what every handler tests and shows. Operating-system failures are turned
// into these where they happen (the disk, the printer device); a full disk
// has no number of its own and is a device I/O error.

namespace amortix::errors {

enum ErrorNumber : int {
  kIllegalFunctionCall = 5,  // a picture the formatter cannot use
  kTypeMismatch = 13,        // a value of the wrong kind for its field
  kDeviceTimeout = 24,       // the printer does not answer
  kDeviceFault = 25,         // the printer refuses the bytes
  kOutOfPaper = 27,          // the printer's destination is full
  kFileNotFound = 53,
  kFileAlreadyOpen = 55,
  kDeviceIoError = 57,     // any other failure of a device or the disk
  kPastEndOfFile = 62,     // a file that ends before its last value
  kPermissionDenied = 70,  // a write-protected disk or file
  kDiskNotReady = 71,      // a missing directory or device
};

}  // namespace amortix::errors
