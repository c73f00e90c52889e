#include "render/pdf_module.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

#include "base/quoted_name.h"

namespace amortix::render {
namespace {

// The directory of the running program (links resolved), with its '/'.
std::string ProgramDirectory() {
  std::string path(PATH_MAX, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return "./";
  path.resize(static_cast<std::size_t>(length));
  return path.substr(0, path.rfind('/') + 1);
}

// The dynamic loader's words for memory it could not get ("cannot create
// shared object descriptor", "cannot allocate symbol search list", ...).
bool OutOfMemory(std::string_view error) {
  for (const std::string_view words : {"cannot allocate", "Cannot allocate", "cannot create", "out of memory"}) {
    if (error.find(words) != std::string_view::npos) return true;
  }
  return false;
}

bool SameBuild(const PdfModule& table) {
  return table.tableSize == sizeof(PdfModule) && table.pageSize == sizeof(Page) &&
         table.documentSize == sizeof(PdfDocument) && table.resultSize == sizeof(Result<void>) &&
         table.plotSize == sizeof(Plot) && table.build != nullptr && std::string_view(table.build) == AMORTIX_VERSION;
}

Result<const PdfModule*> Open(const std::string& path) {
  ::dlerror();
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  // Once more: memory or a descriptor may have been short for a moment
  // (the loader then says "cannot open" of a file that is there, too).
  if (handle == nullptr) handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* error = ::dlerror();
    const std::string why = error != nullptr ? error : "cannot be loaded";
    if (OutOfMemory(why)) return Refusal{"out of memory", ENOMEM};
    return Refusal{"the PDF module cannot be loaded: " + why};
  }
  // Never closed: cairo and fontconfig keep caches for the life of the process.
  const auto entry = reinterpret_cast<PdfModuleEntry>(::dlsym(handle, kPdfModuleEntry));
  const PdfModule* table = entry != nullptr ? entry() : nullptr;
  if (table == nullptr) return Refusal{QuotedName(path) + " is not the PDF module"};
  if (!SameBuild(*table)) {
    return Refusal{"the PDF module " + QuotedName(path) + " is of another build of the program (" +
                   (table->build != nullptr ? table->build : "?") + ", this is " + AMORTIX_VERSION + ")"};
  }
  return table;
}

}  // namespace

Result<const PdfModule*> LoadPdfModule() {
  static std::mutex mutex;
  static const PdfModule* loaded = nullptr;
  const std::lock_guard lock(mutex);
  if (loaded != nullptr) return loaded;
  const std::string directory = ProgramDirectory();
  const std::string installed =
      std::filesystem::path(directory + AMORTIX_PDF_MODULE_FROM_PROGRAM "/" AMORTIX_PDF_MODULE).lexically_normal();
  const std::string beside = directory + AMORTIX_PDF_MODULE;
  for (const std::string& path : {installed, beside}) {
    if (::access(path.c_str(), F_OK) != 0) continue;
    Result<const PdfModule*> opened = Open(path);
    if (opened) loaded = *opened;
    return opened;
  }
  return Refusal{"the PDF module is not installed (no " + QuotedName(installed) + ")"};
}

}  // namespace amortix::render
