#pragma once
// An in-memory disk with injectable failures for tests.

#include <map>
#include <set>
#include <string>

#include "core/disk.h"

namespace amortix::testkit {

class MemoryDisk : public Disk {
 public:
  std::string ReadFile(const std::string& name) override;
  void WriteFile(const std::string& name, std::string_view content) override;
  bool WriteNewFile(const std::string& name, std::string_view content) override;
  void RemoveFile(const std::string& name) override;
  std::vector<std::string> ListFiles(const std::string& pattern) override;
  bool HasEntry(const std::string& name) override {
    return files.count(name) != 0 || entries.count(name) != 0 || readErrors.count(name) != 0;
  }

  // The next `times` operations of that kind throw RuntimeError `number`.
  void FailReads(int number, int times = 1) { readFailure_ = {number, times}; }
  void FailWrites(int number, int times = 1) { writeFailure_ = {number, times}; }

  std::map<std::string, std::string> files;
  // Names taken by something that is no readable file (a dangling link, a pipe).
  std::set<std::string> entries;
  // Files that exist but cannot be read: ReadFile throws the error number.
  std::map<std::string, int> readErrors;
  // Files another program writes just after the next listing was read, so
  // that they are on disk but not in the list.
  std::map<std::string, std::string> appearAfterListing;
  int reads = 0, writes = 0;

 private:
  struct Failure {
    int number = 0;
    int times = 0;
  };
  static void MaybeFail(Failure& failure);
  Failure readFailure_, writeFailure_;
};

}  // namespace amortix::testkit
