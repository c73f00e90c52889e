#pragma once
// Work items made on several threads and taken in their own order: item i
// is made by `make(i, item)` on any of `jobs` threads and handed to
// `take(i, item)` on the calling thread, strictly in order of i, so the
// result is the same for any number of jobs. At most `itemsAheadPerJob`
// items per thread wait to be taken, so memory does not grow with the
// count; an item's storage is reused for later items.
//
// `take` returns false to stop (items not yet made are then never made).
// An exception of `make` (on any thread) or of `take` (running out of
// memory, say) stops the run: every thread is joined and the first one is
// thrown on to the caller. Threads that the system refuses to start leave
// the work to those that did, or to the calling thread alone.

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace amortix {

// The cores this process may run on (at least 1).
int AvailableCores();

// At most `jobs`, and no more threads than a limit on the address space
// (RLIMIT_AS) has room for: each thread takes the room of its stack and of
// the memory pool the allocator reserves for it, and half the room that is
// left stays for the work itself. At least 1.
int JobsWithinAddressSpace(int jobs);

// Returns false when `take` stopped the run.
template <class Item, class Make, class Take>
bool RunInOrder(std::size_t count, int jobs, Make&& make, Take&& take, std::size_t itemsAheadPerJob = 4) {
  if (jobs <= 1 || count <= 1) {
    Item item;
    for (std::size_t i = 0; i < count; ++i) {
      make(i, item);
      if (!take(i, item)) return false;
    }
    return true;
  }

  // Each slot on cache lines of its own: a thread filling one never slows
  // the thread taking its neighbour.
  struct alignas(64) Slot {
    Item item;
    bool ready = false;
  };
  const std::size_t window = static_cast<std::size_t>(jobs) * std::max<std::size_t>(itemsAheadPerJob, 1);
  std::vector<Slot> slots(window);
  std::mutex mutex;
  std::condition_variable itemReady, roomFree;
  std::size_t next = 0;   // the next item to be made
  std::size_t taken = 0;  // items taken so far
  bool stop = false;
  std::exception_ptr failure;  // the first exception of a thread

  const auto work = [&] {
    Item item;
    for (;;) {
      std::size_t i = 0;
      {
        std::unique_lock lock(mutex);
        // Item i goes to the slot of item i - window, which must be taken first.
        roomFree.wait(lock, [&] { return stop || next >= count || next < taken + window; });
        if (stop || next >= count) return;
        i = next++;
      }
      make(i, item);
      bool awaited = false;
      {
        std::lock_guard lock(mutex);
        Slot& slot = slots[i % window];
        std::swap(slot.item, item);
        slot.ready = true;
        awaited = i == taken;  // the calling thread waits for this one
      }
      if (awaited) itemReady.notify_one();
    }
  };
  const auto worker = [&] {
    try {
      work();
    } catch (...) {
      std::lock_guard lock(mutex);
      if (!failure) failure = std::current_exception();
      stop = true;
    }
    itemReady.notify_all();
    roomFree.notify_all();
  };

  // Every thread is stopped and joined on every way out, an exception included.
  std::vector<std::thread> threads;
  struct JoinAll {
    std::vector<std::thread>& threads;
    std::mutex& mutex;
    bool& stop;
    std::condition_variable& roomFree;
    ~JoinAll() {
      {
        std::lock_guard lock(mutex);
        stop = true;
      }
      roomFree.notify_all();
      for (std::thread& thread : threads) thread.join();
    }
  } joinAll{threads, mutex, stop, roomFree};

  const std::size_t threadCount = std::min(static_cast<std::size_t>(jobs), count);
  threads.reserve(threadCount);
  for (std::size_t t = 0; t < threadCount; ++t) {
    try {
      threads.emplace_back(worker);
    } catch (const std::system_error&) {
      break;  // no more threads to be had: those running do the work
    }
  }
  if (threads.empty()) {
    Item item;
    for (std::size_t i = 0; i < count; ++i) {
      make(i, item);
      if (!take(i, item)) return false;
    }
    return true;
  }

  bool going = true;
  Item item;
  for (std::size_t i = 0; i < count && going; ++i) {
    {
      std::unique_lock lock(mutex);
      Slot& slot = slots[i % window];
      itemReady.wait(lock, [&] { return slot.ready || failure; });
      if (failure) break;
      std::swap(slot.item, item);
      slot.ready = false;
      taken = i + 1;
    }
    roomFree.notify_one();  // one slot came free
    going = take(i, item);
  }
  {
    std::lock_guard lock(mutex);
    if (failure) std::rethrow_exception(failure);
  }
  return going;
}

// RunInOrder for items whose making may run out of memory: an item that
// did (its `make` caught std::bad_alloc and set the item's `outOfMemory`)
// stops the run, which goes on from that item with half as many threads,
// the items before it taken once and in order as ever. With one thread,
// running out of memory is the caller's: std::bad_alloc is thrown.
// Returns the threads the run ended with.
template <class Item, class Make, class Take>
int RunInOrderWithFewerOnOutOfMemory(std::size_t count, int jobs, Make&& make, Take&& take,
                                     std::size_t itemsAheadPerJob = 4) {
  std::size_t first = 0;
  for (;;) {
    bool outOfMemory = false;
    RunInOrder<Item>(
        count - first, jobs, [&](std::size_t i, Item& item) { make(first + i, item); },
        [&](std::size_t i, Item& item) {
          if (item.outOfMemory) {
            outOfMemory = true;
            first += i;  // the items before it are taken
            return false;
          }
          return take(first + i, item);
        },
        itemsAheadPerJob);
    if (!outOfMemory) return jobs;
    if (jobs <= 1) throw std::bad_alloc();
    jobs /= 2;
  }
}

}  // namespace amortix
