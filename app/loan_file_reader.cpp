/*
 * Splits a path into directory and file name, reads the bytes through RealDisk and parses them. A
 * RuntimeError or a failed parse comes back as a reason text, and ApplyLoanFile runs only when
 * contents were parsed.
 */
#include "app/loan_file_reader.h"

#include <filesystem>

#include "console/runtime_error.h"
#include "core/real_disk.h"

namespace amortix {

LoanFileRead ReadLoanFile(const std::string& path) {
  const std::filesystem::path file(path);
  // A bare name such as "home.lpf" has no parent path, so "." stands in.
  const std::string directory = file.has_parent_path() ? file.parent_path().string() : ".";
  LoanFileRead read;
  read.fileName = file.filename().string();
  std::string bytes;
  try {
    bytes = RealDisk(directory).ReadFile(read.fileName);
  } catch (const RuntimeError& error) {
    read.reason = error.what();
    return read;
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
