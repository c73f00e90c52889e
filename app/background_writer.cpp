/*
 * Passes bytes from the caller to one writing thread through a queue, with a single mutex and
 * condition variable for both sides. Put waits for room and queues a copy, Run takes pieces off
 * and writes them, and Finish or the destructor sets a flag and joins the thread. The first
 * failure is kept for later calls to return.
 */
#include "app/background_writer.h"

#include <system_error>
#include <utility>

namespace amortix {

BackgroundWriter::BackgroundWriter(Write write, std::size_t mostPending)
    : write_(std::move(write)), mostPending_(mostPending) {
  try {
    thread_ = std::thread([this] { Run(); });
  } catch (const std::system_error&) {
    // No thread to be had: Put writes at once.
  }
}

BackgroundWriter::~BackgroundWriter() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

// Takes no lock: it is called only when no thread was started or the thread has been joined.
Result<void> BackgroundWriter::FailureOrDone() const {
  if (failure_) return *failure_;
  return {};
}

Result<void> BackgroundWriter::Put(std::string_view bytes) {
  if (!thread_.joinable()) {
    if (failure_) return *failure_;
    if (Result<void> written = write_(bytes); !written) failure_ = Refusal{written.message()};
    return FailureOrDone();
  }
  std::unique_lock lock(mutex_);
  // With nothing pending a piece of any size is let in; otherwise one larger than mostPending_
  // would wait forever.
  changed_.wait(lock, [&] { return failure_ || pending_ == 0 || pending_ + bytes.size() <= mostPending_; });
  if (failure_) return *failure_;
  std::string piece;
  if (!spare_.empty()) {
    piece = std::move(spare_.back());
    spare_.pop_back();
  }
  piece.assign(bytes);
  pending_ += piece.size();
  queue_.push_back(std::move(piece));
  lock.unlock();
  changed_.notify_all();
  return {};
}

Result<void> BackgroundWriter::Finish() {
  if (!thread_.joinable()) return FailureOrDone();
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  changed_.notify_all();
  thread_.join();
  return FailureOrDone();
}

void BackgroundWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return stopping_ || closing_ || !queue_.empty(); });
    if (stopping_ || failure_ || queue_.empty()) return;  // stopped, failed, or closed with nothing left
    std::string piece = std::move(queue_.front());
    queue_.pop_front();
    // Unlocked during the write, so that Put can queue more meanwhile.
    lock.unlock();
    Result<void> written = write_(piece);
    lock.lock();
    pending_ -= piece.size();
    if (!written) {
      failure_ = Refusal{written.message()};
      queue_.clear();
      pending_ = 0;
    }
    piece.clear();
    if (spare_.size() < 4) spare_.push_back(std::move(piece));
    changed_.notify_all();
  }
}

}  // namespace amortix
