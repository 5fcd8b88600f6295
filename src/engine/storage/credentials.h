// Secrets that outlive the process. They lie in the writable folder, sealed with AES-GCM under a
// random key that the desktop's Secret Service keeps, or, where none runs, a file beside them; only
// their owner can read either file. The store names its key (its fingerprint), so that it opens
// wherever the folder goes. Game thread only. It is read and written in order on a lane of its own,
// never on the game's thread; the first use waits for the reading half a second at most, and 0.4 s
// for its call to the Secret Service, then goes on by how far it has gone, leaving a store that
// was there as it is. One that cannot be opened is set aside (stores_kept_aside.h) where it is
// damaged or its key is gone, and left where its key is only out of reach now.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "engine/kit/callback.h"
#include "engine/storage/stores_kept_aside.h"

namespace Engine::Credentials {

// Begins to read the writable folder's store, so that the first use need not wait for it.
void StartReading();

// Empty when nothing is stored, when the store cannot be opened now, and when it has been set
// aside. A store is set aside where it is empty or cut short of any sealed store; where it says
// that its key lay beside it and that key is gone or does not open it (no keyring is asked); where
// the Secret Service answers and none of its items opens it (those of the store's fingerprint, or,
// for an older store that names none, those kept for the folder's path); where it is larger than
// any that the game writes; and where it opens and holds something else than the game's map. A
// store found by the folder's path names its key once it is written again. The log names the cause.
std::string Get(std::string_view key);

// Why a store in the writable folder is not this run's to write: what is set holds in memory until
// the end of the run (or `KeepAnew`), and a later run that reaches the store opens it as it was.
enum class OutOfReach {
  // There is none, or it is open.
  No,
  // Its key is in the Secret Service, which does not answer now (no session bus, a refusal, a
  // keyring that stays locked, no answer in time).
  Keyring,
  // An older store, which does not say where its key is: none beside it opens it, and the Secret
  // Service does not answer now.
  UnknownKey,
  // Not read in time (a slow or failing disk, busy workers). The reading goes on, and a later use
  // takes what it finds while this run has set nothing.
  Unread,
  // The system does not let the game read it or its key file (`Word::name`).
  Refused,
  // A folder lies in its place, which no store can replace.
  NoPlace,
};
OutOfReach WhyOutOfReach();
inline bool IsOutOfReach() {
  return WhyOutOfReach() != OutOfReach::No;
}

// What the login screen has to tell the player of the saved login.
struct Word {
  enum class Kind {
    None,
    // The reading is moving the store aside now: ask again at a later frame.
    Pending,
    // Set aside by the reading as `name`, for `cause`, at this start or at one that ended before
    // the login screen told it. Told once, as are the next two.
    SetAside,
    // It could not be set aside: it stays, and this run's login is kept in memory only.
    NotSetAside,
    // The way out could not rename it: it stays as credentials.bin.
    NotKeptAside,
    // Out of reach (`why`), as long as it is: `name` is the file that the game may not read, or
    // what `KeepAnew` would rename the store to (empty where no name is free).
    OutOfReach,
  };
  Kind kind = Kind::None;
  std::string name;
  Cause cause = Cause::Damaged;
  OutOfReach why = OutOfReach::No;
};
// `beforeLogin` false: only a store set aside, without waiting for the reading, to tell it at once;
// true: whatever there is to say before a login, waiting for the reading as the first use does.
Word WhatToTell(bool beforeLogin);

// The way on from a store whose key cannot be reached now (`Keyring`, `UnknownKey`) that loses
// nothing: the store and its key file are renamed to the `Word::name` told, and what this run sets
// is kept. Where that name has been taken meanwhile or the rename fails, nothing is written over
// the store. `then` runs on the game's thread once that is done, when `WhatToTell` tells which.
void KeepAnew(Action then = {});

// Written in order on a worker thread, never waited for by a frame; a write that fails is logged,
// and the value holds for this run. Teardown waits half a second at most for the queued writes.
void Set(std::string_view key, std::string_view value);
void Delete(std::string_view key);

// Waits, `most` at most, for the reading and the writes queued so far; true once they have ended.
// For a caller that reads the folder anew, as tests do.
bool WaitForWrites(std::chrono::milliseconds most);

// 32 hexadecimal digits that nobody can guess, whatever the game's seed.
std::string NewSecret();

}  // namespace Engine::Credentials
