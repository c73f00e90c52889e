#pragma once
// Writes pieces of bytes on a thread of its own, in the order they are put,
// so the caller goes on with its work while the system copies them: the
// report's single writer is then never the one that holds up the threads
// making the loans. At most `mostPending` bytes wait (Put waits for room
// beyond that); where no thread can be had, Put writes at once.
//
// The first refusal of `write` comes back from the next Put or from Finish,
// and nothing more is written after it.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "base/result.h"

namespace amortix {

class BackgroundWriter {
 public:
  using Write = std::function<Result<void>(std::string_view bytes)>;

  explicit BackgroundWriter(Write write, std::size_t mostPending = std::size_t{8} << 20);
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;
  // Stops the thread; pieces not yet written are dropped.
  ~BackgroundWriter();

  // Queues a copy of `bytes`.
  Result<void> Put(std::string_view bytes);
  // Waits until every piece is written; done, or the first refusal.
  Result<void> Finish();

 private:
  void Run();
  Result<void> FailureOrDone() const;

  Write write_;
  std::size_t mostPending_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::string> queue_;
  std::vector<std::string> spare_;  // written pieces, kept for their room
  std::size_t pending_ = 0;         // bytes queued, the one being written included
  bool closing_ = false;            // Finish: write what is queued, then end
  bool stopping_ = false;           // the destructor: end now
  std::optional<Refusal> failure_;
  std::thread thread_;
};

}  // namespace amortix
