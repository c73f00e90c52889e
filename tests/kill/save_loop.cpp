// A helper of the kill test: saves the settings file and a loan file in the
// given directory through the real disk, again and again, alternating
// between two versions of each, until it is killed. It says "ready" on its
// standard output as it starts the first save, and writes a '.' after each
// save, between two saves, so the test can place its kill.
//   amortix_save_loop DIRECTORY

#include <cstdio>
#include <string>

#include "console/runtime_error.h"
#include "core/loan_record.h"
#include "core/real_disk.h"
#include "core/settings.h"
#include "formats/loan_file.h"
#include "tests/kill/save_versions.h"

namespace {
void SaidOneSave() {
  std::fputc('.', stdout);
  std::fflush(stdout);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: amortix_save_loop DIRECTORY\n");
    return 2;
  }
  amortix::RealDisk disk(argv[1]);
  const amortix::SaveVersions versions = amortix::MakeSaveVersions();
  std::fputs("ready\n", stdout);
  std::fflush(stdout);
  for (unsigned long round = 0;; ++round) {
    const bool second = round % 2 == 0;
    try {
      disk.WriteFile(amortix::kSettingsFile, second ? versions.settingsB : versions.settingsA);
      SaidOneSave();
      disk.WriteFile(amortix::kKillTestLoanFile, second ? versions.loanB : versions.loanA);
      SaidOneSave();
    } catch (const amortix::RuntimeError& error) {
      std::fprintf(stderr, "save failed: %d %s\n", error.number, error.what());
      return 1;
    }
  }
}
