#include "engine/storage/preferences.h"

#include <nlohmann/json.hpp>

#include "engine/console.h"
#include "engine/kit/global.h"
#include "engine/storage/files.h"

namespace Engine::Preferences {
namespace {

using Json = nlohmann::json;

struct Store {
  std::filesystem::path file;
  Json values;
};

// Far more than the game's settings ever take.
constexpr size_t kMostBytes = size_t{1} << 20;

// A file too large to be the game's is damaged too: the next save replaces it.
Json Load(const std::filesystem::path& file) {
  FileRead read = ReadFileWithin(file, kMostBytes);
  if (read.status == ReadStatus::Missing) {
    read.bytes = "{}";
  }
  Json values = Json::parse(read.bytes, nullptr, /*allow_exceptions=*/false);
  if (!values.is_object()) {
    Console::Warning(file.string() + " is damaged; starting without preferences");
    return Json::object();
  }
  return values;
}

Json& Values() {
  Store& store = Global<Store>();
  if (const auto file = Folders::Writable() / "preferences.json"; file != store.file) {
    store = {file, Load(file)};
  }
  return store.values;
}

// A full disk must not break the click that changed a setting: the value holds for this run.
void Save() {
  const Store& store = Global<Store>();
  Guarded([&] {
    WriteFileAtomically(store.file, store.values.dump(2, ' ', /*ensure_ascii=*/false,
                                                      Json::error_handler_t::replace));
  });
}

const Json* Find(std::string_view key) {
  const Json& values = Values();
  const auto found = values.find(key);
  return found == values.end() ? nullptr : &*found;
}

void Set(std::string_view key, const Json& value) {
  if (std::exchange(Values()[key], value) != value) {
    Save();
  }
}

}  // namespace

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
    Save();
  }
}

}  // namespace Engine::Preferences
