// Items made on many threads, with uneven work so that they finish out of
// order, are still taken in order; a stop ends the run early.

#include "app/ordered_jobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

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

}  // namespace
}  // namespace amortix
