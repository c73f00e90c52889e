#include "core/real_disk.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "console/runtime_error.h"

namespace amortix {
namespace {

namespace fs = std::filesystem;

// A fresh directory per test, removed afterwards.
struct RealDiskTest : ::testing::Test {
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "amortix-disk-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }

  void Put(const std::string& name, const std::string& content) const { std::ofstream(dir / name) << content; }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  static int ErrorOf(const std::function<void()>& operation) {
    try {
      operation();
    } catch (const RuntimeError& error) {
      return error.number;
    }
    return 0;
  }

  fs::path dir;
};

TEST_F(RealDiskTest, WritesReplaceTheFileAndLeaveNothingElse) {
  RealDisk disk(dir.string());
  const std::string first = "\"C\",\"I\"\r\n";
  disk.WriteFile("COVER5.DAT", first);
  EXPECT_EQ(disk.ReadFile("COVER5.DAT"), first);
  ::chmod((dir / "COVER5.DAT").c_str(), 0640);

  const std::string second(10000, 'x');
  disk.WriteFile("COVER5.DAT", second);
  EXPECT_EQ(disk.ReadFile("COVER5.DAT"), second);
  EXPECT_EQ(Entries(), std::vector<std::string>{"COVER5.DAT"});
  EXPECT_EQ(fs::status(dir / "COVER5.DAT").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);  // the old file's mode kept
}

TEST_F(RealDiskTest, FailedReplaceKeepsTheOldFileAndRemovesTheNewOne) {
  RealDisk disk(dir.string());
  fs::create_directory(dir / "TAKEN.LPF");
  Put(std::string("TAKEN.LPF/inside"), "old");
  EXPECT_EQ(ErrorOf([&] { disk.WriteFile("TAKEN.LPF", "new"); }), 70);
  EXPECT_EQ(Entries(), std::vector<std::string>{"TAKEN.LPF"});
  std::ifstream inside(dir / "TAKEN.LPF" / "inside");
  std::string content;
  inside >> content;
  EXPECT_EQ(content, "old");
}

TEST_F(RealDiskTest, MissingFilesAndDirectoriesHaveTheirNumbers) {
  RealDisk disk(dir.string());
  EXPECT_EQ(ErrorOf([&] { disk.ReadFile("COVER5.DAT"); }), 53);
  EXPECT_EQ(ErrorOf([&] { disk.RemoveFile("COVER5.DAT"); }), 53);

  Put("PLAIN", "a regular file");
  // Both fail for every user, root included.
  for (const fs::path& missing : {dir / "absent", dir / "PLAIN" / "sub"}) {
    RealDisk gone(missing.string());
    EXPECT_EQ(ErrorOf([&] { gone.ReadFile("COVER5.DAT"); }), 71) << missing;
    EXPECT_EQ(ErrorOf([&] { gone.WriteFile("COVER5.DAT", "x"); }), 71) << missing;
    EXPECT_EQ(ErrorOf([&] { gone.RemoveFile("COVER5.DAT"); }), 71) << missing;
    EXPECT_EQ(ErrorOf([&] { gone.ListFiles("*.LPF"); }), 71) << missing;
  }
}

TEST_F(RealDiskTest, NamesNeverLeadOutOfTheDirectory) {
  fs::create_directory(dir / "inner");
  Put("OUTSIDE.LPF", "keep");
  RealDisk disk((dir / "inner").string());
  for (const std::string& name : std::vector<std::string>{"../OUTSIDE.LPF", "", ".", "..", std::string("A\0B", 3)}) {
    EXPECT_EQ(ErrorOf([&] { disk.ReadFile(name); }), 53) << name;
    EXPECT_EQ(ErrorOf([&] { disk.WriteFile(name, "lost"); }), 70) << name;
    EXPECT_EQ(ErrorOf([&] { disk.RemoveFile(name); }), 53) << name;
  }
  EXPECT_EQ(Entries(), (std::vector<std::string>{"OUTSIDE.LPF", "inner"}));
  EXPECT_TRUE(fs::is_empty(dir / "inner"));
}

TEST_F(RealDiskTest, RemoveDeletesTheFile) {
  RealDisk disk(dir.string());
  Put("HOUSE.LPF", "x");
  disk.RemoveFile("HOUSE.LPF");
  EXPECT_TRUE(Entries().empty());
}

TEST_F(RealDiskTest, ListingMatchesLikeAPc) {
  for (const char* name : {"HOUSE.LPF", "car.lpf", "Boat.Lpf", "A.LPF", "NOTES.TXT", "LPF", "X.LPF.BAK", ".H.LPF"}) {
    Put(name, "x");
  }
  fs::create_directory(dir / "DIR.LPF");
  RealDisk disk(dir.string());
  EXPECT_EQ(disk.ListFiles("*.LPF"), (std::vector<std::string>{"A.LPF", "Boat.Lpf", "HOUSE.LPF", "car.lpf"}));
  EXPECT_EQ(disk.ListFiles("?.lpf"), (std::vector<std::string>{"A.LPF"}));
  EXPECT_EQ(disk.ListFiles("C*"), (std::vector<std::string>{"car.lpf"}));
  EXPECT_TRUE(disk.ListFiles("*.DAT").empty());
}

TEST(DiskErrorNumber, MapsOperatingSystemFailures) {
  const std::vector<std::pair<int, int>> cases = {
      {EACCES, 70}, {EPERM, 70},  {EROFS, 70},  {ENOENT, 53}, {ENOTDIR, 71}, {ENODEV, 71},
      {ENXIO, 71},  {ENOSPC, 57}, {EDQUOT, 57}, {EIO, 57},    {EMFILE, 57},  {EBUSY, 57},
  };
  for (const auto& [error, number] : cases) EXPECT_EQ(DiskErrorNumber(error), number) << error;
}

}  // namespace
}  // namespace amortix
