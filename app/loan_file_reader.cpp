#include "app/loan_file_reader.h"

#include <filesystem>

#include "console/runtime_error.h"
#include "core/real_disk.h"
#include "menu/loan_file.h"

namespace amortix {

std::string ReadLoanFileInto(const std::string& path, LoanRecord& loan) {
  const std::filesystem::path file(path);
  const std::string directory = file.has_parent_path() ? file.parent_path().string() : ".";
  std::string bytes;
  try {
    bytes = RealDisk(directory).ReadFile(file.filename().string());
  } catch (const RuntimeError& error) {
    return error.what();
  }
  const LoanFileParse parse = ParseLoanFile(bytes);
  if (!parse.ok()) return parse.reason;
  ApplyLoanFile(*parse.contents, loan);
  loan.CurrentFileName = file.filename().string();
  return "";
}

}  // namespace amortix
