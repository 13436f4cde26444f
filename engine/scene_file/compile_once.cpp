// SPDX-License-Identifier: MIT
#include "engine/scene_file/compile_once.h"

#include <algorithm>

namespace toydeck::scene_file {

// Threads asking for the same name share one compile through a list of flights, guarded by a mutex
// that is not held while `compile` runs. A caller that finds a flight waits for it to land and
// takes its result. One that finds none lists its own, compiles, then wakes every waiter.
LoadResult CompileOnce::run(const std::string& name, const std::function<LoadResult()>& compile,
                            std::atomic<bool>* give_way) {
  std::unique_lock lock(mutex_);
  for (;;) {
    const auto it = std::find_if(flying_.begin(), flying_.end(),
                                 [&](const auto& f) { return f->name == name; });
    if (it == flying_.end()) break;
    // Shared ownership keeps the result readable after landing has erased the flight from the
    // list.
    const std::shared_ptr<Flight> other = *it;
    if (other->give_way) other->give_way->store(true);
    ++waiting_;
    landed_.wait(lock, [&] { return other->done; });
    --waiting_;
    // After a cancelled flight the search starts over: of two waiters, the first to get the lock
    // lists a new flight and the second waits for that one.
    if (!other->result.cancelled) return other->result;
  }
  auto mine = std::make_shared<Flight>();
  mine->name = name;
  mine->give_way = give_way;
  flying_.push_back(mine);
  ++compiles_;
  lock.unlock();
  // Whatever happens, the compile lands, so that no waiter waits for ever.
  const auto land = [&](LoadResult result) {
    const std::lock_guard relock(mutex_);
    if (!result.cancelled) compiled_.insert(name);
    mine->result = std::move(result);
    mine->done = true;
    std::erase(flying_, mine);
    landed_.notify_all();
  };
  LoadResult result;
  try {
    result = compile();
  } catch (...) {
    LoadResult failed;
    failed.cancelled = true;  // not a result to take: a waiter compiles for itself
    land(std::move(failed));
    throw;
  }
  land(result);
  return result;
}

bool CompileOnce::compiled(const std::string& name) const {
  const std::lock_guard lock(mutex_);
  return compiled_.contains(name);
}

std::size_t CompileOnce::compiles_run() const {
  const std::lock_guard lock(mutex_);
  return compiles_;
}

std::size_t CompileOnce::waiting() const {
  const std::lock_guard lock(mutex_);
  return waiting_;
}

}  // namespace toydeck::scene_file
