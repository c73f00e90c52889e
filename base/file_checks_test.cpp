#include "base/file_checks.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/testkit/pdf_probe.h"

namespace amortix {
namespace {

namespace fs = std::filesystem;

// A directory of each kind of thing a path can name: a file, a hard link
// and a symbolic link to it, another file, a directory, a link to it, a
// FIFO and a link that leads nowhere.
class FileChecks : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(Path("loan.LPF")) << "one";
    std::ofstream(Path("other.LPF")) << "one";  // the same content, another file
    fs::create_hard_link(Path("loan.LPF"), Path("hard.LPF"));
    fs::create_symlink("loan.LPF", Path("soft.LPF"));
    fs::create_directory(Path("dir"));
    fs::create_symlink("dir", Path("dir-link"));
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
    fs::create_symlink("missing", Path("dangling"));
  }
  std::string Path(const std::string& name) const { return scratch_.Path(name); }
  testkit::ScratchDirectory scratch_;
};

TEST_F(FileChecks, SameFileFollowsLinksAndNamesOnlyExistingFiles) {
  const struct {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"loan.LPF", "loan.LPF", true},   {"loan.LPF", "hard.LPF", true}, {"loan.LPF", "soft.LPF", true},
      {"loan.LPF", "other.LPF", false}, {"missing", "missing", false},  {"dangling", "missing", false},
      {"dir", "dir-link", true},        {"loan.LPF", "dir", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SameFile(Path(c.a), Path(c.b)), c.same) << c.a << " and " << c.b;
    EXPECT_EQ(SameFile(Path(c.b), Path(c.a)), c.same) << c.b << " and " << c.a;
  }
  // Through another spelling of the path.
  EXPECT_TRUE(SameFile(Path("loan.LPF"), scratch_.path + "/./dir/../loan.LPF"));
  // Standard input and output name no file.
  EXPECT_FALSE(SameFile("-", "-"));
}

TEST_F(FileChecks, OnlyARegularFileOrNothingMayBeReplaced) {
  const struct {
    const char* name;
    bool replaceable;
  } cases[] = {
      {"loan.LPF", true}, {"soft.LPF", true},  {"missing", true}, {"dangling", true},
      {"dir", false},     {"dir-link", false}, {"fifo", false},
  };
  for (const auto& c : cases) {
    const Result<void> checked = CheckRegularFileOrNone(Path(c.name));
    EXPECT_EQ(checked.ok(), c.replaceable) << c.name;
    if (!checked) {
      EXPECT_EQ(checked.message(), Path(c.name) + " is not a regular file");
    }
  }
  EXPECT_FALSE(CheckRegularFileOrNone("/dev/null"));
}

}  // namespace
}  // namespace amortix
