#include "core/real_disk.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "console/runtime_error.h"
#include "core/app.h"
#include "core/disk.h"
#include "core/settings.h"
#include "tests/testkit/program_fixture.h"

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

TEST_F(RealDiskTest, AWriteThatFailsHalfWayKeepsTheOldFile) {
  RealDisk disk(dir.string());
  disk.WriteFile("HOUSE.LPF", "old loan");
  // Files may grow to 100 bytes only: the write stops part of the way.
  struct rlimit before {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  struct rlimit small = before;
  small.rlim_cur = 100;
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const int error = ErrorOf([&] { disk.WriteFile("HOUSE.LPF", std::string(10000, 'x')); });
  ::setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(error, 57);
  EXPECT_EQ(disk.ReadFile("HOUSE.LPF"), "old loan");
  EXPECT_EQ(Entries(), std::vector<std::string>{"HOUSE.LPF"});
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
  // A link is listed when it leads to a file.
  fs::create_symlink("HOUSE.LPF", dir / "LINK.LPF");
  fs::create_symlink("DIR.LPF", dir / "TODIR.LPF");
  fs::create_symlink("GONE.LPF", dir / "DANGLING.LPF");
  RealDisk disk(dir.string());
  EXPECT_EQ(disk.ListFiles("*.LPF"),
            (std::vector<std::string>{"A.LPF", "Boat.Lpf", "HOUSE.LPF", "LINK.LPF", "car.lpf"}));
  EXPECT_EQ(disk.ListFiles("?.lpf"), (std::vector<std::string>{"A.LPF"}));
  EXPECT_EQ(disk.ListFiles("C*"), (std::vector<std::string>{"car.lpf"}));
  EXPECT_TRUE(disk.ListFiles("*.DAT").empty());
}

// Files that are not what their names say: nothing hangs, nothing is read
// without end, and a settings start-up replaces them with the defaults.
TEST_F(RealDiskTest, ReadsOnlyRegularFilesAndNoMoreThanTheLimit) {
  ASSERT_EQ(::mkfifo((dir / "PIPE.LPF").c_str(), 0644), 0);  // nobody writes to it
  fs::create_symlink("/dev/zero", dir / "ZERO.LPF");
  fs::create_symlink("/dev/urandom", dir / "RANDOM.LPF");
  RealDisk disk(dir.string());
  for (const char* name : {"PIPE.LPF", "ZERO.LPF", "RANDOM.LPF"}) {
    EXPECT_EQ(ErrorOf([&] { disk.ReadFile(name); }), 53) << name;
  }
  EXPECT_TRUE(disk.ListFiles("*.LPF").empty());

  Put("HUGE.LPF", std::string(kLargestFileRead * 3, 'x'));
  EXPECT_EQ(disk.ReadFile("HUGE.LPF").size(), kLargestFileRead + 1);
  Put("EXACT.LPF", std::string(kLargestFileRead, 'x'));
  EXPECT_EQ(disk.ReadFile("EXACT.LPF").size(), kLargestFileRead);
}

// A start-up never writes over a settings name that is taken, nor through
// a link: a link to the user's notes leaves the notes as they are, a link
// that leads nowhere creates nothing, and neither a pipe nor a device is
// replaced. An explicit save still writes through the user's link.
TEST_F(RealDiskTest, StartUpWritesNothingOverATakenSettingsName) {
  const fs::path settings = dir / kSettingsFile;
  const std::vector<std::string> kinds = {"link to notes", "dangling link", "pipe", "link to /dev/zero"};
  for (const std::string& kind : kinds) {
    fs::remove(settings);
    fs::remove(dir / "notes.txt");
    if (kind == "link to notes") {
      Put("notes.txt", "my notes\n");
      fs::create_symlink("notes.txt", settings);
    } else if (kind == "dangling link") {
      fs::create_symlink("notes.txt", settings);
    } else if (kind == "pipe") {
      ASSERT_EQ(::mkfifo(settings.c_str(), 0644), 0);
    } else {
      fs::create_symlink("/dev/zero", settings);
    }
    const auto before = fs::symlink_status(settings).type();
    testkit::TestProgram p({"Enter"});
    RealDisk disk(dir.string());
    App app{p.loan, p.con, disk};
    LoadSettings(app);
    EXPECT_EQ(p.loan.ColorMainBackground, 1) << kind;  // the defaults
    EXPECT_EQ(fs::symlink_status(settings).type(), before) << kind;
    if (kind == "link to notes") {
      std::ifstream notes(dir / "notes.txt");
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(notes), {}), "my notes\n") << kind;
    } else {
      EXPECT_FALSE(fs::exists(dir / "notes.txt")) << kind;
    }
  }

  fs::remove(settings);
  Put("notes.txt", "my notes\n");
  fs::create_symlink("notes.txt", settings);
  testkit::TestProgram p;
  RealDisk disk(dir.string());
  App app{p.loan, p.con, disk};
  ApplyDefaultSettings(p.loan);
  ASSERT_TRUE(SaveSettings(app));
  EXPECT_TRUE(fs::is_symlink(settings));
  EXPECT_EQ(disk.ReadFile("notes.txt"), SettingsLine(p.loan));
}

TEST_F(RealDiskTest, AFileWithoutWritePermissionIsWriteProtected) {
  Put("HOUSE.LPF", "old");
  ::chmod((dir / "HOUSE.LPF").c_str(), 0444);
  RealDisk disk(dir.string());
  EXPECT_EQ(ErrorOf([&] { disk.WriteFile("HOUSE.LPF", "new"); }), 70);
  EXPECT_EQ(disk.ReadFile("HOUSE.LPF"), "old");
  EXPECT_EQ(Entries(), std::vector<std::string>{"HOUSE.LPF"});
}

TEST_F(RealDiskTest, ALinkedFileIsWrittenWhereTheLinkLeads) {
  fs::create_directory(dir / "kept");
  std::ofstream(dir / "kept" / "settings.dat") << "old";
  fs::create_directory(dir / "work");
  fs::create_symlink("../kept/settings.dat", dir / "work" / kSettingsFile);
  RealDisk disk((dir / "work").string());
  disk.WriteFile(kSettingsFile, "new");
  EXPECT_TRUE(fs::is_symlink(dir / "work" / kSettingsFile));
  EXPECT_EQ(disk.ReadFile(kSettingsFile), "new");
  // Nothing else left in either directory: the temporary went beside the target.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "kept"), {}), 1);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "work"), {}), 1);

  // A link to a file not there yet creates it.
  fs::create_symlink("../kept/NEW.LPF", dir / "work" / "NEW.LPF");
  disk.WriteFile("NEW.LPF", "created");
  EXPECT_TRUE(fs::is_symlink(dir / "work" / "NEW.LPF"));
  EXPECT_EQ(disk.ReadFile("NEW.LPF"), "created");
}

// Runs `writes` as an ordinary user owning `owned`, in a child process, so
// the limits it sets end with it: directory permissions do not bind root, so
// a child of root first becomes an ordinary user. Returns what `writes`
// returns, or 64 when it could not run so.
int AsOrdinaryUser(const std::vector<fs::path>& owned, const std::function<int()>& writes) {
  const bool root = ::geteuid() == 0;
  for (const fs::path& path : owned) {
    if (root && ::chown(path.c_str(), 65534, 65534) != 0) return 64;
  }
  const pid_t child = ::fork();
  if (child == 0) {
    if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(64);
    ::_exit(writes());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

// A directory that takes no new file: the file in it is never written in
// place, so neither a full disk (here a file-size limit) nor a kill half way
// can destroy the old content; the write is refused as write-protected.
TEST_F(RealDiskTest, AFileInADirectoryThatTakesNoNewFileIsRefusedAndKept) {
  Put("HOUSE.LPF", "OLD CONTENT");
  ::chmod(dir.c_str(), 0555);
  const int outcome = AsOrdinaryUser({dir / "HOUSE.LPF"}, [&] {
    RealDisk disk(dir.string());
    int failures = 0;
    if (ErrorOf([&] { disk.WriteFile("HOUSE.LPF", "new"); }) != 70) failures |= 1;
    if (ErrorOf([&] { disk.WriteFile("OTHER.LPF", "new"); }) != 70) failures |= 2;
    struct rlimit small {
      100, RLIM_INFINITY
    };
    std::signal(SIGXFSZ, SIG_IGN);
    if (::setrlimit(RLIMIT_FSIZE, &small) != 0) return 64;
    if (ErrorOf([&] { disk.WriteFile("HOUSE.LPF", std::string(65536, 'x')); }) != 70) failures |= 4;
    return failures;
  });
  ::chmod(dir.c_str(), 0755);
  ASSERT_NE(outcome, 64) << "the writes could not run as an ordinary user";
  EXPECT_EQ(outcome & 1, 0) << "the file was not refused with 70";
  EXPECT_EQ(outcome & 2, 0) << "a new file was not refused with 70";
  EXPECT_EQ(outcome & 4, 0) << "the write under a file-size limit was not refused with 70";
  EXPECT_EQ(RealDisk(dir.string()).ReadFile("HOUSE.LPF"), "OLD CONTENT");
  EXPECT_EQ(Entries(), std::vector<std::string>{"HOUSE.LPF"});
}

// The longest name a directory takes is written and read back, and a second
// write leaves no temporary behind.
TEST_F(RealDiskTest, TheLongestFileNameIsWritten) {
  const std::string name = std::string(250, 'N') + ".LPF";  // 254 bytes
  RealDisk disk(dir.string());
  disk.WriteFile(name, "first");
  disk.WriteFile(name, "second");
  EXPECT_EQ(disk.ReadFile(name), "second");
  EXPECT_EQ(Entries(), std::vector<std::string>{name});
}

// Root replacing another user's file keeps its owner, group and mode.
TEST_F(RealDiskTest, RootKeepsTheOwnerOfAReplacedFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root";
  Put("HOUSE.LPF", "old");
  ASSERT_EQ(::chown((dir / "HOUSE.LPF").c_str(), 65534, 65533), 0);
  ASSERT_EQ(::chmod((dir / "HOUSE.LPF").c_str(), 0640), 0);
  RealDisk(dir.string()).WriteFile("HOUSE.LPF", "new");
  struct stat info {};
  ASSERT_EQ(::stat((dir / "HOUSE.LPF").c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 65534u);
  EXPECT_EQ(info.st_gid, 65533u);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(RealDiskTest, TemporariesLeftByAnInterruptedSaveNeitherFailNorPileUp) {
  RealDisk disk(dir.string());
  const std::string prefix = std::string(".") + kSettingsFile + ".new";
  // This process's own names (one of them the next save's) and those of
  // processes that are gone.
  for (int serial = 1; serial <= 50; ++serial)
    Put(prefix + std::to_string(::getpid()) + "-" + std::to_string(serial), "");
  Put(prefix + "999999999-7", "stale");
  Put(".HOUSE.LPF.new999999999-1", "another file's");
  disk.WriteFile(kSettingsFile, "saved");
  EXPECT_EQ(disk.ReadFile(kSettingsFile), "saved");
  EXPECT_EQ(Entries(), (std::vector<std::string>{".HOUSE.LPF.new999999999-1", kSettingsFile}));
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
