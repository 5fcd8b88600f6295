// Secrets that outlive the process. They lie in the writable folder, sealed with AES-GCM under a
// random key that the desktop's Secret Service keeps, or, where none runs, a file beside them; only
// their owner can read either file. The store says which of the two keeps its key, and which of
// the Secret Service's keys it is. Game thread only.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "engine/kit/callback.h"

namespace Engine::Credentials {

// Begins to read the writable folder's store, so that the first use need not wait for it.
// Otherwise the first use begins it. The first use waits for the reading half a second at most,
// counted from that use, whatever the disk, the workers or the Secret Service are doing; a Secret
// Service that has not answered by then is not asked again in this run. Where no worker thread can
// be had, the store is left unread, never read on the game's thread, until a thread can be had
// again: each later use, and each frame while the reading or the way out waits, tries again.
void StartReading();

// Empty when nothing is stored, when the store cannot be opened now, and when it has been damaged
// or has lost its key. A store that cannot be opened is moved out of the way (`TakeKeptAside`)
// where its record says that its key lay beside it and that key does not open it, where the
// Secret Service answers and keeps no key that opens it, where it is far larger than any that the
// game writes, and where it opens and holds something else than what the game wrote.
std::string Get(std::string_view key);

// Why a store that lies in the writable folder cannot be opened now. Nothing of this run is then
// written over it: what is set holds in memory until the end of the run (or until `KeepAnew`), and
// a later run that reaches the key opens the store as it was.
enum class OutOfReach {
  // There is none, or it is open.
  No,
  // It says that the Secret Service keeps its key, and that does not answer now (no session bus,
  // a refusal, a keyring that stays locked, no answer in time).
  Keyring,
  // An older version wrote it, without saying where its key is kept: no key beside it opens it,
  // and the Secret Service does not answer now.
  UnknownKey,
  // It could not be read in time (a slow or failing disk, or a machine whose workers are all
  // busy). The reading goes on, and a later use takes what it finds while this run has set nothing.
  Unread,
};
OutOfReach WhyOutOfReach();
inline bool IsOutOfReach() {
  return WhyOutOfReach() != OutOfReach::No;
}

// A store that this run could not open and moved out of the way, with a key file that lay beside
// it under the same number: credentials.bin.damaged (then -2, -3…) for one that was damaged or had
// lost its key, credentials.bin.unopened (then -2…) for the way out of `KeepAnew`.
struct KeptAside {
  // Its new name in the writable folder. Empty where it could not be moved (no name free, the way
  // out's name taken meanwhile, or the rename failed): it then stays where it was, nothing of this
  // run is written over it, and what this run sets holds in memory only.
  std::string name;
  // Set aside by the reading, as damaged or having lost its key; otherwise moved by the way out.
  bool isDamaged = true;
};
// What the last moving aside of this run did, once, so that the login screen tells it once.
std::optional<KeptAside> TakeKeptAside();
// The same, but only a store that the reading has set aside under a new name, and without waiting
// for the reading: none while it goes on, or where it set nothing aside. So that the login screen
// tells it as soon as it is known, before any login. What could not be moved, and what the way out
// moved, are left for `TakeKeptAside`.
std::optional<KeptAside> TakeSetAsideSoFar();
// True where the reading is moving the store aside at this moment, so that `TakeKeptAside` does not
// tell it yet: `then` runs on the game's thread once it has been moved (or could not be).
bool WhenSetAside(Action then);

// The way on from a store whose key cannot be reached now (`Keyring` or `UnknownKey`) that loses
// nothing: the store is renamed `NameForKeepingAnew()`, its stray key file likewise, and what this
// run sets is kept from now on. Where that name has been taken meanwhile or the rename fails,
// nothing is written over the store. `then` runs on the game's thread once that has been done (or
// could not be), when `TakeKeptAside` tells which; where no thread could be had for it, once one
// can.
void KeepAnew(Action then = {});
// What `KeepAnew` would rename the store to now, or empty where it is not out of reach.
std::string NameForKeepingAnew();

// Written in order on a worker thread, never waited for by a frame; a write that fails is logged,
// and the value holds for this run. Teardown waits half a second at most for the writes that are
// queued.
void Set(std::string_view key, std::string_view value);
void Delete(std::string_view key);

// Waits, `most` at most, for the reading and the writes queued so far; true once they have ended.
// For a caller that reads the folder anew, as tests do.
bool WaitForWrites(std::chrono::milliseconds most);

// 32 hexadecimal digits that nobody can guess, whatever the game's seed.
std::string NewSecret();

}  // namespace Engine::Credentials
