#include "formats/loan_file_reader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "base/file_values.h"
#include "console/runtime_error.h"
#include "core/real_disk.h"

namespace amortix {

namespace {

struct StandardInput {
  std::string bytes;
  std::string error;
};

// Standard input, read to its end, or up to just past what a loan file can
// hold (the parser then refuses it as too long).
StandardInput ReadStandardInputOnce() {
  StandardInput input;
  std::string& bytes = input.bytes;
  std::string& error = input.error;
  char buffer[4096];
  while (bytes.size() <= kMaxDataFileBytes) {
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::string("cannot read standard input: ") + std::strerror(errno);
      break;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return input;
}

// Standard input is read once: a command that reads its loans twice (to
// check them all, then to make the output), or on several threads, gets the
// same loan each time.
const StandardInput& ReadStandardInput() {
  static const StandardInput input = ReadStandardInputOnce();
  return input;
}

}  // namespace

LoanFileRead ReadLoanFile(const std::string& path) {
  LoanFileRead read;
  std::string bytes;
  if (path == "-") {
    const StandardInput& input = ReadStandardInput();
    read.reason = input.error;
    if (!read.reason.empty()) return read;
    bytes = input.bytes;
  } else {
    const std::filesystem::path file(path);
    const std::string directory = file.has_parent_path() ? file.parent_path().string() : ".";
    read.fileName = file.filename().string();
    try {
      bytes = RealDisk(directory).ReadFile(read.fileName);
    } catch (const RuntimeError& error) {
      read.reason = error.what();
      return read;
    }
  }
  LoanFileParse parse = ParseLoanFile(bytes);
  if (!parse.ok()) {
    read.reason = parse.reason;
    return read;
  }
  read.contents = std::move(parse.contents);
  return read;
}

std::string ReadLoanFileInto(const std::string& path, LoanRecord& loan) {
  const LoanFileRead read = ReadLoanFile(path);
  if (!read.contents) return read.reason;
  ApplyLoanFile(*read.contents, loan);
  loan.CurrentFileName = read.fileName;
  return "";
}

}  // namespace amortix
