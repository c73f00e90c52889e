#include "app/loan_file_reader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "console/runtime_error.h"
#include "core/file_values.h"
#include "core/real_disk.h"

namespace amortix {

namespace {

// Standard input, read to its end, or up to just past what a loan file can
// hold (the parser then refuses it as too long).
std::string ReadStandardInput(std::string& error) {
  std::string bytes;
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
  return bytes;
}

}  // namespace

LoanFileRead ReadLoanFile(const std::string& path) {
  LoanFileRead read;
  std::string bytes;
  if (path == "-") {
    bytes = ReadStandardInput(read.reason);
    if (!read.reason.empty()) return read;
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
