#pragma once
// Marks a routine of one object as running for as long as the guard lives. In a debug build,
// entering the same routine of the same object again before it has returned (from a nested
// event loop, say) ends the program with a message naming the routine; a release build only
// keeps the record. The record lives here rather than in the guarded classes so that any
// routine can be guarded without a member of its own; it is empty whenever no guarded routine
// runs.
#include <QtGlobal>
#include <algorithm>
#include <cstring>
#include <vector>

namespace zq {

class ReentryGuard {
 public:
  ReentryGuard(const void* owner, const char* routine) : entry_{owner, routine} {
#ifndef NDEBUG
    if (isRunning(owner, routine)) qFatal("re-entry into %s while it runs", routine);
#endif
    running().push_back(entry_);
  }
  ~ReentryGuard() {
    auto& r = running();
    auto it = std::find_if(r.rbegin(), r.rend(), [this](const Entry& e) { return e == entry_; });
    if (it != r.rend()) r.erase(std::next(it).base());
  }
  ReentryGuard(const ReentryGuard&) = delete;
  ReentryGuard& operator=(const ReentryGuard&) = delete;

  // Whether `routine` of `owner` is running now (in this thread).
  static bool isRunning(const void* owner, const char* routine) {
    const Entry wanted{owner, routine};
    return std::ranges::any_of(running(), [&](const Entry& e) { return e == wanted; });
  }

 private:
  struct Entry {
    const void* owner;
    const char* routine;
    bool operator==(const Entry& o) const {
      return owner == o.owner && std::strcmp(routine, o.routine) == 0;
    }
  };
  static std::vector<Entry>& running() {
    thread_local std::vector<Entry> entries;
    return entries;
  }

  Entry entry_;
};

}  // namespace zq
