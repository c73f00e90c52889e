#include "formats/loan_file_reader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "base/file_values.h"
#include "base/quoted_name.h"
#include "console/runtime_error.h"
#include "core/real_disk.h"

namespace amortix {

namespace {

// Standard input, read to its end, or up to just past what a loan file can
// hold (the parser then refuses it as too long).
Result<std::string> ReadStandardInputOnce() {
  std::string bytes;
  char buffer[4096];
  while (bytes.size() <= kMaxDataFileBytes) {
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Refusal{std::string("cannot read standard input: ") + std::strerror(errno)};
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return bytes;
}

// Standard input is read once: a command that reads its loans twice (to
// check them all, then to make the output), or on several threads, gets the
// same loan each time.
const Result<std::string>& ReadStandardInput() {
  static const Result<std::string> input = ReadStandardInputOnce();
  return input;
}

// The disk's reason without the file's name, which every caller puts first
// as the path was given: "cannot open: No such file or directory", as an
// events file says it, or "not a file".
std::string ReasonOf(std::string said, const std::string& name) {
  const std::string quoted = QuotedName(name);
  if (said.starts_with(quoted + " is ")) return said.substr(quoted.size() + 4);
  if (const std::size_t at = said.find(" " + quoted + ": "); at != std::string::npos) said.erase(at, quoted.size() + 1);
  return said;
}

}  // namespace

Result<LoanFileRead> ReadLoanFile(const std::string& path) {
  std::string bytes;
  std::string fileName;
  if (path == "-") {
    const Result<std::string>& input = ReadStandardInput();
    if (!input) return Refusal{input.message()};
    bytes = *input;
  } else {
    const std::filesystem::path file(path);
    const std::string directory = file.has_parent_path() ? file.parent_path().string() : ".";
    fileName = file.filename().string();
    try {
      bytes = RealDisk(directory).ReadFile(fileName);
    } catch (const RuntimeError& error) {
      return Refusal{ReasonOf(error.what(), fileName)};
    }
  }
  Result<LoanFileContents> parsed = ParseLoanFile(bytes);
  if (!parsed) return Refusal{parsed.message()};
  return LoanFileRead{std::move(*parsed), std::move(fileName)};
}

Result<void> ReadLoanFileInto(const std::string& path, LoanRecord& loan) {
  const Result<LoanFileRead> read = ReadLoanFile(path);
  if (!read) return Refusal{read.message()};
  ApplyLoanFile(read->contents, loan);
  loan.CurrentFileName = read->fileName;
  return {};
}

}  // namespace amortix
