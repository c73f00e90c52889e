#include "app/background_writer.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace amortix {
namespace {

// Pieces of every size, with little room to wait in, reach the write in
// the order they were put, each whole.
TEST(BackgroundWriter, WritesEveryPieceInOrder) {
  for (const std::size_t room : {std::size_t{1}, std::size_t{100}, std::size_t{1} << 20}) {
    std::string written;
    std::vector<std::string> expected;
    BackgroundWriter writer(
        [&](std::string_view piece) {
          written += piece;
          return Result<void>{};
        },
        room);
    std::string all;
    for (int i = 0; i < 2000; ++i) {
      const std::string piece = std::to_string(i) + std::string(static_cast<std::size_t>(i % 300), 'x') + ";";
      all += piece;
      ASSERT_TRUE(writer.Put(piece).ok());
    }
    ASSERT_TRUE(writer.Finish().ok());
    EXPECT_TRUE(written == all) << "room " << room;
  }
}

// The first refusal comes back (from a later Put or from Finish), and no
// piece after it is written.
TEST(BackgroundWriter, AFailedWriteIsGivenBackAndEndsTheWriting) {
  struct Case {
    int failingPiece;
    int pieces;
  };
  for (const Case c : {Case{0, 1}, Case{0, 50}, Case{7, 50}, Case{49, 50}}) {
    std::mutex mutex;
    std::vector<int> written;
    int calls = 0;
    BackgroundWriter writer(
        [&](std::string_view piece) -> Result<void> {
          std::lock_guard lock(mutex);
          ++calls;
          if (std::stoi(std::string(piece)) == c.failingPiece) return Refusal{"the disk is full"};
          written.push_back(std::stoi(std::string(piece)));
          return {};
        },
        16);
    bool refused = false;
    for (int i = 0; i < c.pieces && !refused; ++i) {
      const Result<void> put = writer.Put(std::to_string(i));
      if (!put) {
        EXPECT_EQ(put.message(), "the disk is full");
        refused = true;
      }
    }
    const Result<void> finished = writer.Finish();
    ASSERT_FALSE(finished.ok()) << c.failingPiece;
    EXPECT_EQ(finished.message(), "the disk is full");
    std::lock_guard lock(mutex);
    std::vector<int> before;
    for (int i = 0; i < c.failingPiece; ++i) before.push_back(i);
    EXPECT_EQ(written, before) << c.failingPiece;
    EXPECT_EQ(calls, c.failingPiece + 1) << c.failingPiece;
  }
}

}  // namespace
}  // namespace amortix
