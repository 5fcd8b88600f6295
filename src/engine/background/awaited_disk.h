// The file calls that the game's thread needs at once (an entry of an archive, a packaged file) are
// made on a thread of the disk's own while the game's thread waits for them, and looks at the
// window meanwhile: a stalled disk holds the frame, but a close of the window is still seen, and
// the end's bound (EndWatch) starts from it. The game's thread looks in the same way while it
// waits for workers that read the disk for it.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace Engine {

namespace AwaitedDisk {

inline constexpr std::chrono::milliseconds kLookEvery{20};

// While it lives, `look` is called every `kLookEvery` while the thread that made this waits here
// (the one that runs the frames, once its window is open). Only that thread's calls are awaited:
// everywhere else, and where no look is set (tests, tools, the start before the window), a call is
// made where it is asked for, and a wait waits.
class Looking {
 public:
  explicit Looking(std::function<void()> look);
  Looking(const Looking&) = delete;
  Looking& operator=(const Looking&) = delete;
  ~Looking();
};

// Makes `call` on the disk's thread and waits for it, looking meanwhile; or makes it here, as above
// and where no thread can be had. What it throws is thrown here. Once the game is asked to end
// (IsQuitRequested), the looking thread's calls are refused: none is made, and `EndRefused` is
// thrown, which unwinds the frame, so that the end begins within one call of the ask. The end's
// own writes (the preferences, the saved login, the log) are made by threads of their own, and a
// call already begun is waited for, so nothing is left half-written.
void Run(const std::function<void()>& call);

// Waits until `isDone(slice)`, which itself waits at most `slice`, says so, `patience` at most in
// all, where one is given: on the looking thread in slices of `kLookEvery`, looking between them.
// True once it has said so.
bool Wait(const std::function<bool(std::chrono::milliseconds slice)>& isDone,
          std::optional<std::chrono::milliseconds> patience = std::nullopt);

}  // namespace AwaitedDisk

// `call()`, made as AwaitedDisk::Run says.
template <class Call>
std::invoke_result_t<Call&> Awaited(Call&& call) {
  using Result = std::invoke_result_t<Call&>;
  if constexpr (std::is_void_v<Result>) {
    AwaitedDisk::Run(call);
  } else {
    std::optional<Result> result;
    AwaitedDisk::Run([&] { result.emplace(call()); });
    return std::move(*result);
  }
}

}  // namespace Engine
