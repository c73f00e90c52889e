#include "app/loan_file_reader.h"

#include <filesystem>

#include "console/runtime_error.h"
#include "core/real_disk.h"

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
  // Placeholder until the loan file reader (core/loan_file.h) is merged:
  // every file is refused, so no loan is ever analysed from unchecked values.
  (void)loan;
  return "loan files cannot be read by this build yet";
}

}  // namespace amortix
