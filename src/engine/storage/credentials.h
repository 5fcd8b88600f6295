// Secrets that outlive the process. They lie in the writable folder, sealed with AES-GCM under a
// random key that the desktop's Secret Service keeps, or, where none runs, a file beside them; only
// their owner can read either file. The store says which of the two keeps its key, and which of
// the Secret Service's keys it is (its fingerprint), so that it opens wherever the folder goes.
// Game thread only.
//
// The store is read and written in order on a lane of its own, never on the game's thread. The
// first use waits for the reading half a second at most, counted from that use, and 0.4 s at most
// for the reading's call to the Secret Service; where it has not ended by then, the run goes on by
// how far it has gone, and a store that was there is left as it is. A store that cannot be opened
// is set aside (stores_kept_aside.h) where its key is gone or it is damaged, and left where its
// key is only out of reach now.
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

// Why a store in the writable folder is not this run's to write: what is set then holds in memory
// until the end of the run (or until `KeepAnew`), and a later run that reaches the store opens it
// as it was.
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
  // The system refuses the game the right to read it or its key file (`Word::name`).
  Refused,
  // A folder lies in its place, which no store can replace: nothing of this run is kept.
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
    // The reading is moving the store aside at this moment: ask again at a later frame.
    Pending,
    // Set aside by the reading under `name`, for `cause`: at this start, or at one that ended
    // before the login screen told it. Told once.
    SetAside,
    // It could not be set aside (no name free, a rename failed): it stays where it was, and this
    // run's login is kept in memory only. Told once.
    NotSetAside,
    // The way out (`KeepAnew`) could not rename it: it stays as credentials.bin. Told once.
    NotKeptAside,
    // Out of reach (`why`), as long as it is: `name` is the file that the game may not read
    // (`Refused`), or what `KeepAnew` would rename the store to (`Keyring`, `UnknownKey`; empty
    // where no name is free).
    OutOfReach,
  };
  Kind kind = Kind::None;
  std::string name;
  Cause cause = Cause::Damaged;
  OutOfReach why = OutOfReach::No;
};
// `beforeLogin` false: only a store set aside, without waiting for the reading, so that the screen
// tells it as soon as it is known. True: whatever there is to say before a login, as the first
// use, which waits for the reading.
Word WhatToTell(bool beforeLogin);

// The way on from a store whose key cannot be reached now (`Keyring` or `UnknownKey`) that loses
// nothing: the store is renamed to the `Word::name` told, its stray key file likewise, and what
// this run sets is kept from now on. Where that name has been taken meanwhile or the rename fails,
// nothing is written over the store. `then` runs on the game's thread once that has been done (or
// could not be), when `WhatToTell` tells which; where no thread could be had for it, once one can.
void KeepAnew(Action then = {});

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
