// The names of the drafts that a file is written to before a rename puts it in its place, and what
// the sweep of left-over drafts passes over.
#pragma once

#include <string>

namespace Engine {

// A draft's name, which no other draft of this process has had, held while its writer may still
// rename it: the sweep of this process passes over it meanwhile. The sweep takes every other
// draft, as the folder's lock (folder_lock.h) keeps out any other game that could write one.
// Threads share the names; a child that fork makes draws its own.
class DraftName {
 public:
  DraftName();
  DraftName(const DraftName&) = delete;
  DraftName& operator=(const DraftName&) = delete;
  ~DraftName();

  const std::string& Get() const { return name; }
  // Another name, where a file that was left there has this one.
  void Redraw();

 private:
  std::string name;
};

// Where nothing keeps the folder to one game (its filesystem gives no locks), another game may be
// writing drafts there: the sweep then takes only those that have not changed for an hour.
// Process-wide, and kept through teardown, as the folder's lock is.
void AllowForOtherWriters(bool mayWrite);
bool AreOtherWritersAllowed();

}  // namespace Engine
