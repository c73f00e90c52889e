#include "base/file_replace.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/live_temporaries.h"

namespace amortix {
namespace {

namespace fs = std::filesystem;

struct FileReplaceTest : ::testing::Test {
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "amortix-replace-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }

  void Put(const std::string& name, const std::string& content) const { std::ofstream(dir / name) << content; }
  std::string Read(const std::string& name) const {
    std::ifstream in(dir / name);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string Path(const std::string& name) const { return (dir / name).string(); }
  // The one temporary in the directory, or "".
  std::string Temporary() const {
    for (const std::string& name : Entries()) {
      if (name.starts_with(".")) return name;
    }
    return "";
  }
  unsigned ModeOf(const std::string& name) const {
    struct stat info {};
    return ::lstat(Path(name).c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
  }

  fs::path dir;
};

// Whatever takes the name while a new file is being written (another
// program's file, a link, a directory) is kept, and the write refused.
TEST_F(FileReplaceTest, ANewFileNeverReplacesWhatAppearsWhileItIsWritten) {
  const struct {
    const char* what;
    void (*take)(const fs::path& at);
  } appearing[] = {
      {"a file", [](const fs::path& at) { std::ofstream(at) << "theirs"; }},
      {"a dangling link", [](const fs::path& at) { fs::create_symlink("nowhere", at); }},
      {"a directory", [](const fs::path& at) { fs::create_directory(at); }},
  };
  for (const auto& taking : appearing) {
    SCOPED_TRACE(taking.what);
    FileReplacement mine;
    ASSERT_TRUE(mine.Start(Path("HOME.LPF"), WhenTaken::Refuse));
    ASSERT_TRUE(mine.Write("mine"));
    taking.take(dir / "HOME.LPF");
    const Result<void> committed = mine.Commit();
    ASSERT_FALSE(committed);
    EXPECT_EQ(committed.message(), "exists");
    EXPECT_EQ(committed.error(), EEXIST);
    EXPECT_EQ(Entries(), std::vector<std::string>{"HOME.LPF"});  // no temporary left
    if (fs::is_regular_file(fs::symlink_status(dir / "HOME.LPF"))) {
      EXPECT_EQ(Read("HOME.LPF"), "theirs");
    }
    fs::remove_all(dir / "HOME.LPF");
  }
}

// Two writers of one new name: the first to finish has it, the second is
// refused, whichever started first.
TEST_F(FileReplaceTest, OfTwoWritersOfANewFileOnlyOneSucceeds) {
  FileReplacement first, second;
  ASSERT_TRUE(first.Start(Path("HOME.LPF"), WhenTaken::Refuse));
  ASSERT_TRUE(second.Start(Path("HOME.LPF"), WhenTaken::Refuse));
  ASSERT_TRUE(first.Write("first"));
  ASSERT_TRUE(second.Write("second"));
  EXPECT_TRUE(second.Commit());
  const Result<void> late = first.Commit();
  EXPECT_FALSE(late);
  EXPECT_EQ(late.error(), EEXIST);
  EXPECT_EQ(Read("HOME.LPF"), "second");
  EXPECT_EQ(Entries(), std::vector<std::string>{"HOME.LPF"});
}

TEST_F(FileReplaceTest, ANameTakenBeforeTheWriteIsRefusedAtOnce) {
  Put("HOME.LPF", "theirs");
  fs::create_symlink("nowhere", dir / "LINK.LPF");
  for (const char* name : {"HOME.LPF", "LINK.LPF"}) {
    const Result<void> written = ReplaceFileWhole(Path(name), "mine", WhenTaken::Refuse);
    EXPECT_FALSE(written) << name;
    EXPECT_EQ(written.message(), "exists") << name;
  }
  EXPECT_EQ(Read("HOME.LPF"), "theirs");
  EXPECT_FALSE(fs::exists(dir / "nowhere"));
  EXPECT_EQ(Entries(), (std::vector<std::string>{"HOME.LPF", "LINK.LPF"}));
}

// While it fills, the temporary is the writer's alone; once written it has
// the old file's mode, or a new file's as the umask gives it.
TEST_F(FileReplaceTest, TheTemporaryIsPrivateUntilItIsWritten) {
  const mode_t umaskBefore = ::umask(0);
  const struct {
    unsigned oldMode;  // 0: no old file
    mode_t umask;
    unsigned finalMode;
  } cases[] = {{0, 0, 0666}, {0, 022, 0644}, {0, 077, 0600}, {0600, 0, 0600}, {0644, 077, 0644}, {0751, 022, 0751}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::oct << "old " << c.oldMode << ", umask " << c.umask);
    fs::remove(dir / "HOME.LPF");
    if (c.oldMode != 0) {
      Put("HOME.LPF", "old");
      ASSERT_EQ(::chmod(Path("HOME.LPF").c_str(), c.oldMode), 0);
    }
    ::umask(c.umask);
    FileReplacement writing;
    ASSERT_TRUE(writing.Start(Path("HOME.LPF")));
    ASSERT_TRUE(writing.Write("private content"));
    const std::string temporary = Temporary();
    ASSERT_FALSE(temporary.empty());
    EXPECT_EQ(ModeOf(temporary), 0600u);
    ASSERT_TRUE(writing.Commit());
    EXPECT_EQ(ModeOf("HOME.LPF"), c.finalMode);
    EXPECT_EQ(Read("HOME.LPF"), "private content");
  }
  ::umask(umaskBefore);
}

// Another user polling the directory never reads a private file's new
// content from its temporary: it is created 0600, never widened while it fills.
TEST_F(FileReplaceTest, AnotherUserNeverReadsAPrivateFilesTemporary) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to run the other user";
  ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
  Put("SECRET.LPF", "old");
  ASSERT_EQ(::chmod(Path("SECRET.LPF").c_str(), 0600), 0);
  int stop[2], ready[2];
  ASSERT_EQ(::pipe(stop), 0);
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t other = ::fork();
  if (other == 0) {
    ::close(stop[1]);
    ::close(ready[0]);
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(64);
    const char go = 1;
    if (::write(ready[1], &go, 1) != 1) ::_exit(64);
    // Poll until told to stop: open every temporary and read what it holds.
    ::fcntl(stop[0], F_SETFL, O_NONBLOCK);
    char byte = 0;
    while (::read(stop[0], &byte, 1) < 0) {
      std::error_code ec;
      for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (!entry.path().filename().string().starts_with(".")) continue;
        std::ifstream temporary(entry.path());
        std::string content;
        if (temporary && std::getline(temporary, content) && !content.empty()) ::_exit(1);
      }
    }
    ::_exit(0);
  }
  ::close(stop[0]);
  ::close(ready[1]);
  char go = 0;
  ASSERT_EQ(::read(ready[0], &go, 1), 1) << "the other user did not start";
  for (int save = 0; save < 300; ++save) ASSERT_TRUE(ReplaceFileWhole(Path("SECRET.LPF"), "secret content\n"));
  ::close(stop[1]);
  int status = 0;
  ::waitpid(other, &status, 0);
  ::close(ready[0]);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "another user read a temporary";
  EXPECT_EQ(ModeOf("SECRET.LPF"), 0600u);
}

// Only what is exactly a temporary of this program, left by a writer that
// is gone, is swept; a file whose name merely starts like one is kept.
TEST_F(FileReplaceTest, TheSweepMatchesWholeNames) {
  const std::string gone = "999999999";  // no such process
  const std::string running = std::to_string(::getppid());
  const struct {
    std::string entry;
    bool swept;
  } cases[] = {
      {".HOME.LPF.new" + gone + "-1", true},
      {".HOME.LPF.new" + std::to_string(::getpid()) + "-3", true},  // this process, no longer writing it
      {".HOME.LPF.new" + running + "-1", false},                    // a writer that still runs
      {".HOME.LPF.new" + gone + "-x", false},                       // someone's own dot-file
      {".HOME.LPF.new" + gone + "-1.bak", false},
      {".HOME.LPF.new" + gone, false},
      {".HOME.LPF.new-" + gone + "-1", false},
      {".HOME.LPF.new1-.new" + gone + "-1", false},  // the temporary of another name
      {".HOME.LPF.OLD.new" + gone + "-1", false},
      {"HOME.LPF.new" + gone + "-1", false},
  };
  for (const auto& c : cases) Put(c.entry, "x");
  RemoveStaleTemporaries(dir.string(), std::string("HOME.LPF"));
  for (const auto& c : cases) EXPECT_EQ(fs::exists(dir / c.entry), !c.swept) << c.entry;
}

// A directory of PDFs sweeps the leftovers of all its PDFs at once, but
// none of a write in progress, nor of other files.
TEST_F(FileReplaceTest, TheDirectorySweepTakesTheTemporariesOfTheNamesItIsGiven) {
  const std::string gone = "999999999";
  FileReplacement inProgress;
  ASSERT_TRUE(inProgress.Start(Path("HOME loan.pdf")));
  const std::string live = Temporary();
  ASSERT_FALSE(live.empty());
  const struct {
    std::string entry;
    bool swept;
  } cases[] = {
      {".HOME schedule.pdf.new" + gone + "-1", true},
      {".HOME schedule-2.pdf.new" + gone + "-4", true},
      {".CAR.pdf.new" + std::to_string(::getpid()) + "-9", true},
      {live, false},
      {".HOME.LPF.new" + gone + "-1", false},
      {".HOME.pdf.new" + gone + "-1~", false},
      {".notes.pdf", false},
      {"x.pdf.new" + gone + "-1", false},
  };
  for (const auto& c : cases) {
    if (c.entry != live) Put(c.entry, "x");
  }
  RemoveStaleTemporaries(dir.string(), [](std::string_view target) { return target.ends_with(".pdf"); });
  for (const auto& c : cases) EXPECT_EQ(fs::exists(dir / c.entry), !c.swept) << c.entry;
  EXPECT_TRUE(inProgress.Commit());
  EXPECT_TRUE(fs::exists(dir / "HOME loan.pdf"));
}

TEST(TemporaryName, ReadsBackWhatAWriteNames) {
  const struct {
    std::string entry;
    bool parsed;
    std::string target;
    long owner;
  } cases[] = {
      {".HOME.LPF.new12-3", true, "HOME.LPF", 12}, {".a.new.new7-0", true, "a.new", 7},
      {".HOME.LPF.new12-", false, "", 0},          {".HOME.LPF.new-3", false, "", 0},
      {".HOME.LPF.new0-3", false, "", 0},          {"..new12-3", false, "", 0},
      {"HOME.LPF.new12-3", false, "", 0},          {".HOME.LPF.new+12-3", false, "", 0},
  };
  for (const auto& c : cases) {
    TemporaryEntry entry;
    ASSERT_EQ(ParseTemporaryName(c.entry, entry), c.parsed) << c.entry;
    if (!c.parsed) continue;
    EXPECT_EQ(entry.target, c.target) << c.entry;
    EXPECT_EQ(entry.owner, c.owner) << c.entry;
  }
  // A long name's temporary is read back as its kept start and check value.
  const std::string longName(300, 'L');
  TemporaryEntry entry;
  ASSERT_TRUE(ParseTemporaryName(TemporaryPrefix(longName) + "5-1", entry));
  EXPECT_TRUE(entry.target.starts_with("LLLL"));
  EXPECT_EQ(entry.owner, 5);
}

// A signal that ends the process while it writes takes the temporary with
// it; the old file stays as it was.
TEST_F(FileReplaceTest, AnEndingSignalRemovesTheTemporaryBeingWritten) {
  Put("OUT.csv", "old");
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t writer = ::fork();
    if (writer == 0) {
      ::close(ready[0]);
      ::signal(signal, SIG_DFL);
      RemoveLiveTemporariesOnEndingSignals();
      FileReplacement writing;
      if (!writing.Start(Path("OUT.csv")) || !writing.Write("part of the new content")) ::_exit(64);
      const char go = 1;
      if (::write(ready[1], &go, 1) != 1) ::_exit(64);
      for (;;) ::pause();
    }
    ::close(ready[1]);
    char go = 0;
    ASSERT_EQ(::read(ready[0], &go, 1), 1) << "the writer did not start";
    ::close(ready[0]);
    EXPECT_FALSE(Temporary().empty());
    ::kill(writer, signal);
    int status = 0;
    ::waitpid(writer, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), signal);
    EXPECT_EQ(Entries(), std::vector<std::string>{"OUT.csv"});
    EXPECT_EQ(Read("OUT.csv"), "old");
  }
}

TEST(LiveTemporaries, AreKnownUntilTheyLeave) {
  const int place = EnterLiveTemporary("/tmp/.x.new1-1");
  ASSERT_GE(place, 0);
  EXPECT_TRUE(IsLiveTemporary("/tmp/.x.new1-1"));
  EXPECT_FALSE(IsLiveTemporary("/tmp/.x.new1-2"));
  LeaveLiveTemporary(place);
  EXPECT_FALSE(IsLiveTemporary("/tmp/.x.new1-1"));
}

}  // namespace
}  // namespace amortix
