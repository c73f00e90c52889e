/*
 * Keeps files as map entries from name to content and fails on demand. Reads and listings draw on
 * one injected failure count, writes and removals on the other, and a pending failure is thrown
 * before the map is touched.
 */
#include "tests/testkit/memory_disk.h"

#include "console/runtime_error.h"
#include "core/real_disk.h"

namespace amortix::testkit {

void MemoryDisk::MaybeFail(Failure& failure) {
  if (failure.times <= 0) return;
  --failure.times;
  throw RuntimeError(failure.number, 0, "injected disk failure");
}

std::string MemoryDisk::ReadFile(const std::string& name) {
  ++reads;
  MaybeFail(readFailure_);
  if (auto error = readErrors.find(name); error != readErrors.end())
    throw RuntimeError(error->second, 0, "cannot read " + name);
  auto it = files.find(name);
  if (it == files.end()) throw RuntimeError(errors::kFileNotFound, 0, "file not found: " + name);
  return it->second;
}

void MemoryDisk::WriteFile(const std::string& name, std::string_view content) {
  ++writes;
  MaybeFail(writeFailure_);
  files[name] = std::string(content);
}

bool MemoryDisk::WriteNewFile(const std::string& name, std::string_view content) {
  // A taken name returns before WriteFile, so it neither counts as a write nor uses up an injected
  // failure.
  if (HasEntry(name)) return false;
  WriteFile(name, content);
  return true;
}

void MemoryDisk::RemoveFile(const std::string& name) {
  MaybeFail(writeFailure_);
  if (files.erase(name) == 0) throw RuntimeError(errors::kFileNotFound, 0, "file not found: " + name);
}

std::vector<std::string> MemoryDisk::ListFiles(const std::string& pattern) {
  MaybeFail(readFailure_);
  std::vector<std::string> names;
  for (const auto& [name, content] : files) {
    if (WildcardMatch(pattern, name)) names.push_back(name);
  }
  // Added after the names are collected, so this listing misses them while later reads can find
  // them. Clearing makes it happen once.
  for (auto& [name, content] : appearAfterListing) files[name] = std::move(content);
  appearAfterListing.clear();
  return names;
}

}  // namespace amortix::testkit
