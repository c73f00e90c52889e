/*
 * Decides whether an output name may be written to. The name is judged first and the content last,
 * so a name with the loan extension is refused even when no such file exists yet. A file that
 * cannot be opened, or that is no regular file, counts as holding no loan.
 */
#include "app/output_guard.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <string_view>

#include "base/file_checks.h"
#include "base/file_descriptor.h"
#include "base/quoted_name.h"
#include "core/settings.h"
#include "formats/loan_file.h"

namespace amortix {
namespace {

namespace fs = std::filesystem;

// A loan file is one line of 32 values: far shorter than this.
constexpr std::size_t kLongestLoanFile = 4096;

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

bool NamesALoanFile(const fs::path& path) { return SameLetters(path.extension().string(), kLoanFileExtension); }

bool NamesTheSettings(const fs::path& path) {
  return path.filename() == kSettingsFile || SameFile(kSettingsFile, path.string());
}

// An existing regular file (through any link) that the loan file reader takes.
bool HoldsALoan(const std::string& path) {
  // O_NONBLOCK keeps the open from waiting on a FIFO without a writer, and O_NOCTTY keeps a
  // terminal from becoming the controlling one. The fstat on the open descriptor then describes
  // the very file that is read.
  FileDescriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  struct stat info {};
  if (!file.open() || ::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  if (info.st_size <= 0 || static_cast<std::size_t>(info.st_size) > kLongestLoanFile) return false;
  // One byte of room beyond the limit shows a file that grew after the fstat: 4097 bytes read
  // means too long, where a buffer of 4096 would pass its beginning off as the whole.
  std::string bytes(kLongestLoanFile + 1, '\0');
  std::size_t got = 0;
  // A read may return fewer bytes than asked, so the loop goes on until the buffer is full or
  // nothing more comes.
  for (ssize_t part; got < bytes.size() && (part = ::read(file.fd, bytes.data() + got, bytes.size() - got)) > 0;)
    got += static_cast<std::size_t>(part);
  if (got > kLongestLoanFile) return false;
  bytes.resize(got);
  return ParseLoanFile(bytes).ok();
}

}  // namespace

Result<void> CheckOutputSparesUserFiles(const std::string& output) {
  if (output.empty() || output == "-") return {};
  const fs::path path(output);
  const std::string shown = "the output " + QuotedName(output);
  if (NamesTheSettings(path)) return Refusal{shown + " would replace the settings file " + kSettingsFile};
  if (NamesALoanFile(path)) return Refusal{shown + " is named as a loan file (" + kLoanFileExtension + ")"};
  if (HoldsALoan(output)) return Refusal{shown + " holds a loan file"};
  return {};
}

}  // namespace amortix
