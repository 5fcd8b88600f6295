/*
 * Chains the holders of suspended frames into one process-wide list, so that teardown can destroy
 * frames that nobody dropped. Resuming, moving and destroying go through Release, which unlinks
 * the holder and empties it before the frame runs or dies.
 */
#include "engine/kit/coroutine.h"

#include "engine/kit/global.h"

namespace Engine {

struct SuspendedFrame::Registry {
  ~Registry() {
    while (first) {
      first->Destroy();
    }
  }

  SuspendedFrame* first = nullptr;
};

SuspendedFrame::SuspendedFrame(std::coroutine_handle<> frame) {
  Hold(frame);
}

SuspendedFrame::SuspendedFrame(SuspendedFrame&& other) noexcept {
  Hold(other.Release());
}

SuspendedFrame& SuspendedFrame::operator=(SuspendedFrame&& other) noexcept {
  // The old frame may own this very object, so it goes last.
  const std::coroutine_handle<> incoming = other.Release();
  const SuspendedFrame outgoing(Release());
  Hold(incoming);
  return *this;
}

SuspendedFrame::~SuspendedFrame() {
  Destroy();
}

void SuspendedFrame::Resume() {
  if (const auto released = Release()) {
    released.resume();
  }
}

void SuspendedFrame::Hold(std::coroutine_handle<> suspended) {
  frame = suspended;
  if (!frame) {
    return;
  }
  // The address of whatever pointer leads here, the list head or a neighbour's next, so Release
  // unlinks without a walk.
  link = &Global<Registry>().first;
  next = std::exchange(*link, this);
  if (next) {
    next->link = &next;
  }
}

std::coroutine_handle<> SuspendedFrame::Release() {
  if (frame) {
    *link = next;
    if (next) {
      next->link = link;
    }
  }
  return std::exchange(frame, nullptr);
}

void SuspendedFrame::Destroy() {
  if (const auto released = Release()) {
    released.destroy();
  }
}

}  // namespace Engine
