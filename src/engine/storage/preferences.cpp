#include "engine/storage/preferences.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/background/awaited_disk.h"
#include "engine/background/background.h"
#include "engine/console.h"
#include "engine/kit/global.h"
#include "engine/storage/files.h"

namespace Engine::Preferences {
namespace {

using Json = nlohmann::json;

// The newest text of each file, written on a worker in order, so that no frame waits for the disk:
// a text that comes while the one before it waits replaces it, so the last write wins.
struct Writes {
  std::mutex mutex;
  std::map<std::filesystem::path, std::string> waiting;
  // The settings changed since the last text that was written, for the log where the end gives
  // up on the write.
  std::set<std::string> unsaved;
  std::set<std::string> writing;
  // Whether its write has begun or still waits for a thread.
  const Background::AtStake stake{[this] { return SayUnsaved(); }};

  // On the lane.
  void WriteWaiting() {
    std::unique_lock lock(mutex);
    while (!waiting.empty()) {
      auto write = waiting.extract(waiting.begin());
      const std::filesystem::path& file = write.key();
      const std::string& text = write.mapped();
      writing = std::exchange(unsaved, {});
      lock.unlock();
      // A full disk must not break the click that changed a setting: the value holds for this run.
      Guarded([&] { WriteFileAtomically(file, text); });
      lock.lock();
      writing.clear();
    }
  }

  std::string SayUnsaved() {
    const std::scoped_lock lock(mutex);
    std::set<std::string> lost = unsaved;
    lost.insert(writing.begin(), writing.end());
    if (lost.empty()) {
      return "";
    }
    return lost.size() == 1 ? fmt::format("the setting {} was not saved", *lost.begin())
                            : fmt::format("the settings {} were not saved", fmt::join(lost, ", "));
  }
};

struct Store {
  std::filesystem::path file;
  Json values;
  // False where a file lies there that the system would not read: it is not written over.
  bool mayWrite = true;
};

// Lives across changes of folder, so that the writes of each stay in order. Where no thread can
// be had, the writes wait for one (the next change or wait asks again): the game's thread never
// writes the file itself.
struct Writer {
  Background::Lane lane{Background::Lane::WithoutThread::Wait};
  std::shared_ptr<Writes> writes = std::make_shared<Writes>();
};

// Far more than the game's settings ever take.
constexpr size_t kMostBytes = size_t{1} << 20;

// The most that the first use waits for the file's reading, as the saved login's first use.
constexpr std::chrono::milliseconds kMostWait{500};

// A file too large to be the game's is damaged too: the next save replaces it. One that the system
// would not read (no right to it, a failing disk) may still hold the player's settings: this run
// starts without them and leaves it as it is.
Store Load(const std::filesystem::path& file) {
  FileRead read = ReadFileWithin(file, kMostBytes);
  if (read.status == ReadStatus::Failed) {
    Console::Warning(file.string() +
                     " cannot be read; this run starts without preferences and keeps them in "
                     "memory only");
    return {file, Json::object(), false};
  }
  if (read.status == ReadStatus::Missing) {
    read.bytes = "{}";
  }
  Json values = Json::parse(read.bytes, nullptr, /*allow_exceptions=*/false);
  if (!values.is_object()) {
    Console::Warning(file.string() + " is damaged; starting without preferences");
    return {file, Json::object()};
  }
  return {file, std::move(values)};
}

// The reading of a folder's file, begun on a worker at the start, so that the game's thread
// never waits on the disk for it longer than `kMostWait`.
struct Reading {
  std::filesystem::path file;
  Pending<Store> store;
};

std::filesystem::path FileOfTheFolder() {
  return Folders::Writable() / kFile;
}

void StartReadingFile(const std::filesystem::path& file) {
  Reading& reading = Global<Reading>();
  if (reading.file != file) {
    reading = {file, Background::Run([file](const std::stop_token&) { return Load(file); })};
  }
}

// Where the reading has not ended in time (a stalled disk, every worker busy, or no thread at
// all: the game's thread never reads the file itself), this run goes on without the preferences
// and never writes over the file, which may hold the player's settings.
Store TakeReading(const std::filesystem::path& file) {
  StartReadingFile(file);
  const Pending<Store> store = std::exchange(Global<Reading>().store, {});
  if (store.IsValid() &&
      AwaitedDisk::Wait([&](std::chrono::milliseconds slice) { return store.WaitFor(slice); },
                        kMostWait)) {
    try {
      return store.Get();
    } catch (const std::exception& error) {
      Console::Exception(error);
    }
  } else {
    Console::Warning(fmt::format(
        "{} was not read within {} ms; this run goes on without preferences and keeps them in "
        "memory only",
        file.string(), kMostWait.count()));
  }
  return {file, Json::object(), false};
}

Json& Values() {
  Store& store = Global<Store>();
  if (const auto file = FileOfTheFolder(); file != store.file) {
    store = TakeReading(file);
  }
  return store.values;
}

void Save(std::string_view key) {
  const Store& store = Global<Store>();
  if (!store.mayWrite) {
    return;
  }
  std::string text =
      store.values.dump(2, ' ', /*ensure_ascii=*/false, Json::error_handler_t::replace);
  Writer& writer = Global<Writer>();
  bool isQueued = false;
  {
    const std::scoped_lock lock(writer.writes->mutex);
    isQueued = !writer.writes->waiting.empty();
    writer.writes->waiting.insert_or_assign(store.file, std::move(text));
    writer.writes->unsaved.emplace(key);
  }
  if (isQueued) {
    // The write that takes it may still wait for a thread.
    writer.lane.Resume();
    return;
  }
  writer.lane.Run([writes = writer.writes](const std::stop_token&) { writes->WriteWaiting(); });
}

const Json* Find(std::string_view key) {
  const Json& values = Values();
  const auto found = values.find(key);
  return found == values.end() ? nullptr : &*found;
}

void Set(std::string_view key, const Json& value) {
  if (std::exchange(Values()[key], value) != value) {
    Save(key);
  }
}

}  // namespace

void StartReading() {
  StartReadingFile(FileOfTheFolder());
}

int GetInt(std::string_view key, int fallback) {
  const Json* value = Find(key);
  return value && value->is_number_integer() ? value->get<int>() : fallback;
}

std::string GetText(std::string_view key, std::string_view fallback) {
  const Json* value = Find(key);
  return value && value->is_string() ? value->get<std::string>() : std::string(fallback);
}

void SetInt(std::string_view key, int value) {
  Set(key, value);
}

void SetText(std::string_view key, std::string_view value) {
  Set(key, value);
}

bool Has(std::string_view key) {
  return Find(key) != nullptr;
}

void Delete(std::string_view key) {
  if (Values().erase(key) > 0) {
    Save(key);
  }
}

bool WaitForWrites(std::chrono::milliseconds most) {
  return Global<Writer>().lane.Run([](const std::stop_token&) {}).WaitFor(most);
}

}  // namespace Engine::Preferences
