// Items made on many threads, with uneven work so that they finish out of
// order, are still taken in order; a stop ends the run early.

#include "app/ordered_jobs.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "tests/testkit/sanitizers.h"

namespace amortix {
namespace {

struct Item {
  std::string bytes;
};

// Item i is its number; every seventh takes a while.
void MakeSlowly(std::size_t i, Item& item) {
  if (i % 7 == 0) std::this_thread::sleep_for(std::chrono::microseconds(300));
  item.bytes = std::to_string(i);
}

TEST(RunInOrder, TakesEveryItemInOrderForAnyNumberOfJobs) {
  for (int jobs : {1, 2, 3, 8, 32}) {
    std::vector<std::string> taken;
    const bool finished = RunInOrder<Item>(500, jobs, MakeSlowly, [&](std::size_t i, Item& item) {
      EXPECT_EQ(item.bytes, std::to_string(i)) << jobs << " jobs";
      taken.push_back(item.bytes);
      return true;
    });
    EXPECT_TRUE(finished);
    ASSERT_EQ(taken.size(), 500u) << jobs << " jobs";
    for (std::size_t i = 0; i < taken.size(); ++i) ASSERT_EQ(taken[i], std::to_string(i)) << jobs << " jobs";
  }
}

TEST(RunInOrder, AStopEndsTheRunAndFewItemsAreMadePastIt) {
  for (int jobs : {1, 4}) {
    std::atomic<int> made = 0;
    std::size_t last = 0;
    const bool finished = RunInOrder<Item>(
        100000, jobs,
        [&](std::size_t i, Item& item) {
          made += 1;
          item.bytes = std::to_string(i);
        },
        [&](std::size_t i, Item&) {
          last = i;
          return i < 10;
        });
    EXPECT_FALSE(finished);
    EXPECT_EQ(last, 10u);
    // The window holds a few items per job; nothing near the count is made.
    EXPECT_LT(made.load(), 11 + 4 * jobs + jobs) << jobs << " jobs";
  }
}

// Running out of memory while an item is made or taken stops the run and
// reaches the caller, on any number of jobs, with every thread joined
// (a thread left running would end the process).
TEST(RunInOrder, AnExceptionOfMakeOrTakeReachesTheCaller) {
  for (int jobs : {1, 4}) {
    EXPECT_THROW(RunInOrder<Item>(
                     1000, jobs,
                     [](std::size_t i, Item& item) {
                       if (i == 37) throw std::bad_alloc();
                       item.bytes = std::to_string(i);
                     },
                     [](std::size_t, Item&) { return true; }),
                 std::bad_alloc)
        << jobs << " jobs";
    EXPECT_THROW(RunInOrder<Item>(1000, jobs, MakeSlowly,
                                  [](std::size_t i, Item&) {
                                    if (i == 37) throw std::bad_alloc();
                                    return true;
                                  }),
                 std::bad_alloc)
        << jobs << " jobs";
  }
}

struct MemoryItem {
  std::string bytes;
  bool outOfMemory = false;
};

// Items that run out of memory the first time they are made (as a loan
// might with many threads making theirs at once): the run goes on from
// each with half the threads, and every item is taken once, in order. The
// failing items lie further apart than the items a run makes ahead, so
// each is first made after the run went on from the one before.
TEST(RunInOrderWithFewerOnOutOfMemory, GoesOnFromTheItemWithHalfTheThreads) {
  struct Case {
    int jobs;
    std::vector<std::size_t> failing;
    int jobsAtTheEnd;
  };
  const std::vector<Case> cases = {
      {8, {}, 8}, {8, {37}, 4}, {8, {37, 120, 250}, 1}, {6, {0, 299}, 1}, {3, {150}, 1}, {2, {5}, 1},
  };
  for (const Case& c : cases) {
    std::mutex mutex;
    std::vector<std::size_t> failed;  // each failing item fails once
    std::vector<std::string> taken;
    const int ended = RunInOrderWithFewerOnOutOfMemory<MemoryItem>(
        300, c.jobs,
        [&](std::size_t i, MemoryItem& item) {
          Item made;
          MakeSlowly(i, made);
          item.bytes = std::move(made.bytes);
          std::lock_guard lock(mutex);
          item.outOfMemory = std::find(c.failing.begin(), c.failing.end(), i) != c.failing.end() &&
                             std::find(failed.begin(), failed.end(), i) == failed.end();
          if (item.outOfMemory) failed.push_back(i);
        },
        [&](std::size_t i, MemoryItem& item) {
          EXPECT_EQ(item.bytes, std::to_string(i));
          taken.push_back(item.bytes);
          return true;
        },
        2);
    EXPECT_EQ(ended, c.jobsAtTheEnd) << c.jobs << " jobs";
    ASSERT_EQ(taken.size(), 300u) << c.jobs << " jobs";
    for (std::size_t i = 0; i < taken.size(); ++i) ASSERT_EQ(taken[i], std::to_string(i)) << c.jobs << " jobs";
  }
}

TEST(RunInOrderWithFewerOnOutOfMemory, OneThreadOutOfMemoryIsTheCallers) {
  for (int jobs : {1, 4}) {
    std::size_t taken = 0;
    EXPECT_THROW(RunInOrderWithFewerOnOutOfMemory<MemoryItem>(
                     50, jobs, [](std::size_t i, MemoryItem& item) { item.outOfMemory = i == 20; },
                     [&](std::size_t, MemoryItem&) { return ++taken > 0; }),
                 std::bad_alloc)
        << jobs << " jobs";
    EXPECT_EQ(taken, 20u) << jobs << " jobs";  // items 0 to 19, each once
  }
}

// Where the system starts fewer threads than asked (here a limit on the
// address space leaves room for few thread stacks), those that start do
// all the work. Run in a child process, which such a limit would otherwise
// end.
TEST(RunInOrder, ThreadsThatCannotStartLeaveTheWorkToTheOthers) {
  if (testkit::kAddressSanitizer) GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit allows";
  const pid_t child = ::fork();
  if (child == 0) {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    // Room for two or three 8 MiB thread stacks beyond what is mapped now.
    const rlim_t room = pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (rlim_t{24} << 20);
    const rlimit limit{room, room};
    if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(3);
    std::size_t expected = 0;
    const bool finished = RunInOrder<Item>(300, 64, MakeSlowly, [&](std::size_t i, Item& item) {
      if (i != expected++ || item.bytes != std::to_string(i)) ::_exit(2);
      return true;
    });
    ::_exit(finished && expected == 300 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace amortix
