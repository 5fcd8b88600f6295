// The names of the drafts that a file is written to before a rename puts it in its place, and what
// tells a later sweep whether their writer may still rename them.
#pragma once

#include <sys/types.h>

#include <string>

namespace Engine {

// Held by a writer while it may still rename a draft in one folder. The first one in a folder makes
// a lock file of the process there (`.draft-<process>-<writer>.lock`) and locks it, and the last
// one to go removes it, so that nothing stays beside the files written. The system lets the lock go
// when the process ends, however it ends, so the sweep of any other process, in any process-id
// namespace, tells a draft that may still be renamed from a left-over one. Threads share it, and a
// child that fork makes has locks of its own.
class DraftLock {
 public:
  // `folder` is open and outlives the lock. Never throws: where no lock can be had (a filesystem
  // without locks, a folder that cannot be written), the drafts are named for their process alone,
  // as older versions named them, and judged as those are.
  explicit DraftLock(int folder);
  DraftLock(const DraftLock&) = delete;
  DraftLock& operator=(const DraftLock&) = delete;
  ~DraftLock();

  // A name in the folder that no draft of this process has had.
  std::string NextName() const;

 private:
  int folder;
  dev_t device = 0;
  ino_t node = 0;
  // The writer's name in the lock file's; empty where there is no lock.
  std::string writer;
};

}  // namespace Engine
