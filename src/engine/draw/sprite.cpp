#include "engine/draw/sprite.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/background/background.h"
#include "engine/clock.h"
#include "engine/console.h"
#include "engine/draw/image_file.h"
#include "engine/draw/picture.h"
#include "engine/kit/global.h"

namespace Engine {
namespace {

// A phone's big cores; more would only wait for memory.
constexpr size_t kMostDecodingThreads = 4;

thread_local Sprite::Batch* noting = nullptr;

// A sprite that no frame has drawn for this long gives its pixels back.
constexpr double kIdleSeconds = 60;
constexpr double kSecondsBetweenSweeps = 5;
// A picture let go, as a window closes or the battle ends, goes as soon as the next screen has
// been drawn: a player who moves on should not pay for what was left behind.
constexpr double kSecondsToSweepWhatIsLetGo = 1;

// The sprites whose pixels are decoded.
struct DecodedSprites {
  std::vector<std::weak_ptr<Sprite>> sprites;
  double nextSweep = 0;
  uint64_t sweepsThatGaveBack = 0;
};

// None when the file is damaged. Safe on any thread.
std::optional<Bitmap> DecodeHalved(std::string_view file, size_t times) {
  std::optional<Bitmap> bitmap = ImageFile::Decode(file);
  for (; bitmap && times > 0; --times) {
    bitmap = bitmap->Halved();
  }
  return bitmap;
}

}  // namespace

Ref<Sprite> Sprite::Decode(std::string_view bytes, std::string name, ReadAgain readAgain) {
  const auto dimensions = ImageFile::Measure(bytes);
  if (!dimensions) {
    return nullptr;
  }
  const Ref<Sprite> sprite = MakeRef<Sprite>();
  if (readAgain) {
    sprite->readAgain = std::move(readAgain);
  } else {
    sprite->file = bytes;
  }
  sprite->name = std::move(name);
  sprite->size = {static_cast<float>(dimensions->width), static_cast<float>(dimensions->height)};
  return sprite;
}

void Sprite::ForgetIdlePictures() {
  DecodedSprites& decoded = Global<DecodedSprites>();
  const double now = Clock::Time();
  if (!Clock::HasReached(now, decoded.nextSweep)) {
    return;
  }
  decoded.nextSweep = now + kSecondsBetweenSweeps;
  bool gaveBack = false;
  std::erase_if(decoded.sprites, [&](const std::weak_ptr<Sprite>& known) {
    const std::shared_ptr<Sprite> sprite = known.lock();
    if (sprite && (sprite->isKept || !sprite->IsIdle(now))) {
      return false;
    }
    if (sprite) {
      sprite->ForgetPictures();
      sprite->letGoAt.reset();
      gaveBack = true;
    }
    return true;
  });
  decoded.sweepsThatGaveBack += gaveBack ? 1 : 0;
}

uint64_t Sprite::SweepsThatGaveBack() {
  return Global<DecodedSprites>().sweepsThatGaveBack;
}

void Sprite::LetGoOfAll() {
  for (const std::weak_ptr<Sprite>& known : Global<DecodedSprites>().sprites) {
    if (const std::shared_ptr<Sprite> sprite = known.lock()) {
      sprite->LetGo();
    }
  }
}

void Sprite::LetGo() {
  letGoAt = Clock::Time();
  double& nextSweep = Global<DecodedSprites>().nextSweep;
  nextSweep = std::min(nextSweep, *letGoAt + kSecondsToSweepWhatIsLetGo);
}

bool Sprite::IsIdle(double now) {
  // Drawn by a frame after the one that let it go: another window or the scene still shows it.
  if (letGoAt && lastUsed > *letGoAt + Clock::kTolerance) {
    letGoAt.reset();
  }
  // Not in the frame that let it go, which may yet draw it elsewhere.
  const bool isLetGo = letGoAt && now > *letGoAt + Clock::kTolerance;
  return isLetGo || Clock::HasReached(now, lastUsed + kIdleSeconds);
}

std::optional<Bitmap> Sprite::DecodeLevel(size_t level) const {
  if (!readAgain) {
    return DecodeHalved(file, level);
  }
  std::string bytes;
  try {
    bytes = readAgain();
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return DecodeHalved(bytes, level);
}

// A renderer that loses the pixels has them decoded again.
Ref<Picture> Sprite::PictureOf(std::optional<Bitmap> bitmap, size_t level) {
  if (!bitmap) {
    Console::Warning("A picture is damaged and is not shown");
    bitmap.emplace(1, 1);
  }
  return MakeRef<Picture>(std::move(*bitmap), [sprite = weak_from_this(), level] {
    const std::shared_ptr<const Sprite> alive = sprite.lock();
    return (alive ? alive->DecodeLevel(level) : std::nullopt).value_or(Bitmap(1, 1));
  });
}

void Sprite::SetPicture(size_t level, Ref<Picture> picture) {
  if (!IsDecoded()) {
    Global<DecodedSprites>().sprites.push_back(weak_from_this());
  }
  pictures[level] = std::move(picture);
}

const Picture& Sprite::PictureFor(float scale) {
  lastUsed = Clock::Time();
  size_t level = 0;
  for (; scale < 0.5f && level + 1 < pictures.size(); scale *= 2) {
    ++level;
  }
  if (!pictures[level]) {
    if (noting) {
      noting->Note(*this, level);
      return Picture::White();
    }
    SetPicture(level, PictureOf(DecodeLevel(level), level));
  }
  return *pictures[level];
}

// The pictures that a batch has noted, and the threads that decode them.
struct Sprite::Batch::Work {
  struct Job {
    Sprite* sprite;
    size_t level;
    std::optional<Bitmap> bitmap;
    std::exception_ptr failure;
  };

  std::mutex mutex;
  std::condition_variable noted;
  // Jobs stay where they are as more are added.
  std::deque<Job> jobs;
  size_t taken = 0;
  bool isClosed = false;
  Background::Team decoders;

  // Until the batch is closed and no job is left.
  void DecodeUntilClosed() {
    while (Job* job = Take(true)) {
      Run(*job);
    }
  }

  // The next job not yet taken; none when there is none, and with `waits`, not before the batch
  // is closed.
  Job* Take(bool waits) {
    std::unique_lock lock(mutex);
    if (waits) {
      noted.wait(lock, [&] { return taken < jobs.size() || isClosed; });
    }
    return taken < jobs.size() ? &jobs[taken++] : nullptr;
  }

  static void Run(Job& job) {
    try {
      job.bitmap = job.sprite->DecodeLevel(job.level);
    } catch (...) {
      job.failure = std::current_exception();
    }
  }

  void Close() {
    {
      const std::scoped_lock lock(mutex);
      isClosed = true;
    }
    noted.notify_all();
    // This thread helps with what is left, then waits for the others.
    while (Job* job = Take(false)) {
      Run(*job);
    }
    decoders.Finish();
  }
};

Sprite::Batch::Batch() : outer(std::exchange(noting, this)) {}

Sprite::Batch::~Batch() {
  StopNoting();
  if (work) {
    work->Close();
  }
}

void Sprite::Batch::Note(Sprite& sprite, size_t level) {
  if (!work) {
    work = std::make_unique<Work>();
  }
  {
    const std::scoped_lock lock(work->mutex);
    const bool isNoted = std::ranges::any_of(work->jobs, [&](const Work::Job& job) {
      return job.sprite == &sprite && job.level == level;
    });
    if (isNoted) {
      return;
    }
    work->jobs.push_back({&sprite, level});
  }
  // Asking takes a call to the system.
  static const size_t mostThreads =
      std::min<size_t>(kMostDecodingThreads, std::max(1u, std::thread::hardware_concurrency()));
  if (work->decoders.Count() < std::min(work->jobs.size(), mostThreads)) {
    // Without another thread, the one that draws decodes it when the batch closes.
    work->decoders.Add([&work = *work] { work.DecodeUntilClosed(); });
  } else {
    work->noted.notify_one();
  }
}

void Sprite::Batch::StopNoting() {
  if (noting == this) {
    noting = outer;
  }
}

bool Sprite::Batch::Decode() {
  StopNoting();
  if (!work) {
    return false;
  }
  work->Close();
  // Pictures find their place in the atlas here, on the thread that draws.
  const std::unique_ptr<Work> done = std::move(work);
  for (Work::Job& job : done->jobs) {
    if (job.failure) {
      std::rethrow_exception(job.failure);
    }
    job.sprite->SetPicture(job.level, job.sprite->PictureOf(std::move(job.bitmap), job.level));
  }
  return true;
}

}  // namespace Engine
