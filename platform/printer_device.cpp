/*
 * Turns a printer setting into a target, and the target into the device that SpoolPrinter forwards
 * to. The kind is settled at that point: a directory created later does not change it. Only the
 * PDF printer receives the paper query, only the others the timeout.
 */
#include "platform/printer_device.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdlib>

#include "platform/command_printer.h"
#include "platform/file_printer.h"
#include "platform/system_paper.h"

namespace amortix {
namespace {

bool NamesPdf(const std::string& name) {
  // Without this, size() - 4 would wrap around for a name such as "pdf" and substr would throw.
  if (name.size() < 4) return false;
  std::string ending = name.substr(name.size() - 4);
  for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ending == ".pdf";
}

}  // namespace

PrinterTarget PrinterTargetFromSetting(const char* setting) {
  if (setting == nullptr || *setting == '\0') return {false, kDefaultPrinterFile};
  // Tested before the endings, so "|lp report.pdf" stays a command.
  if (setting[0] == '|') {
    std::string command = setting + 1;
    const std::size_t start = command.find_first_not_of(" \t");
    return {true, start == std::string::npos ? std::string() : command.substr(start)};
  }
  const std::string name = setting;
  struct stat existing {};
  // The slash alone suffices, for a directory not made yet; an existing directory called "sub.pdf"
  // also lands here, not among the single PDFs.
  if (name.back() == '/' || (::stat(setting, &existing) == 0 && S_ISDIR(existing.st_mode)))
    return {false, name, true, true};
  return {false, name, NamesPdf(name)};
}

std::unique_ptr<PrinterDevice> MakePrinter(const PrinterTarget& target, int timeoutMillis, PaperQuery paper) {
  if (target.isCommand) return std::make_unique<CommandPrinter>(target.name, timeoutMillis);
  if (target.isPdf) return std::make_unique<PdfPrinter>(target.name, target.isDirectory, std::move(paper));
  return std::make_unique<FilePrinter>(target.name, timeoutMillis);
}

// target_ is declared before device_, so it is already filled when MakePrinter reads it.
SpoolPrinter::SpoolPrinter(PrinterTarget target, int timeoutMillis, PaperQuery paper)
    : target_(std::move(target)), device_(MakePrinter(target_, timeoutMillis, std::move(paper))) {}

SpoolPrinter::SpoolPrinter(PrinterTarget target, int timeoutMillis, render::Paper paper)
    : SpoolPrinter(std::move(target), timeoutMillis, [paper] { return paper; }) {}

std::unique_ptr<SpoolPrinter> PrinterFromEnvironment() {
  return std::make_unique<SpoolPrinter>(PrinterTargetFromSetting(std::getenv("AMORTIX_PRINTER")), 30000,
                                        PaperQuery(SystemPaper));
}

}  // namespace amortix
