#include "engine/storage/keyring.h"

// The item-path calls, which load one secret at a time without a proxy for every item.
#define SECRET_API_SUBJECT_TO_CHANGE
#include <libsecret/secret.h>
#include <openssl/evp.h>

#include <fmt/format.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/console.h"

namespace Engine::Keyring {
namespace {

// Versions before kept an "identity" attribute too; it is never asked for, so their items are
// found by the two below.
const SecretSchema kSchema = {"tavrel.Credentials",
                              SECRET_SCHEMA_NONE,
                              {{"folder", SECRET_SCHEMA_ATTRIBUTE_STRING},
                               {"secret", SECRET_SCHEMA_ATTRIBUTE_STRING},
                               {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                              0,
                              nullptr,
                              nullptr,
                              nullptr,
                              nullptr,
                              nullptr,
                              nullptr,
                              nullptr};

std::atomic<size_t> secretsLoaded{0};

// The same folder however it was named.
std::string NameOf(const std::filesystem::path& folder) {
  std::error_code ignored;
  return std::filesystem::weakly_canonical(std::filesystem::absolute(folder), ignored).string();
}

bool HasSessionBus() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  return address && *address;
}

// GLib ends the process when the session bus closes, unless told otherwise: a game that loses its
// desktop's bus goes on. The connection is shared, so it is held for the rest of the process; a
// connection that could not be had is asked for again by the next call.
void KeepRunningWithoutTheBus(GCancellable* cancellable) {
  static std::mutex mutex;
  static GDBusConnection* bus = nullptr;
  const std::scoped_lock lock(mutex);
  if (!bus) {
    bus = g_bus_get_sync(G_BUS_TYPE_SESSION, cancellable, nullptr);
    if (bus) {
      g_dbus_connection_set_exit_on_close(bus, FALSE);
    }
  }
}

// A GCancellable that is cancelled when `stop` is requested, and the bus made ready for a call.
class Call {
 public:
  explicit Call(const std::stop_token& stop)
      : cancellable(g_cancellable_new(), &g_object_unref), onStop(stop, Cancel{cancellable.get()}) {
    KeepRunningWithoutTheBus(cancellable.get());
  }

  GCancellable* Cancellable() const { return cancellable.get(); }

 private:
  struct Cancel {
    GCancellable* cancellable;
    void operator()() const { g_cancellable_cancel(cancellable); }
  };

  // First, so that it goes after the callback that may still cancel it.
  std::unique_ptr<GCancellable, decltype(&g_object_unref)> cancellable;
  std::stop_callback<Cancel> onStop;
};

// Logs and clears `error`; true when there was one.
bool Failed(GError*& error, std::string_view doing) {
  if (!error) {
    return false;
  }
  Console::Warning(std::string("the Secret Service could not ") + std::string(doing) + ": " +
                   error->message);
  g_clear_error(&error);
  return true;
}

using Service = std::unique_ptr<SecretService, decltype(&g_object_unref)>;

// The Secret Service with a session for secrets, or none where it cannot be reached, which the
// log then says.
Service Reach(const Call& call) {
  GError* error = nullptr;
  Service service(secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, call.Cancellable(), &error),
                  &g_object_unref);
  if (Failed(error, "be reached")) {
    service.reset();
  }
  return service;
}

struct Paths {
  std::unique_ptr<gchar*, decltype(&g_strfreev)> unlocked{nullptr, &g_strfreev};
  std::unique_ptr<gchar*, decltype(&g_strfreev)> locked{nullptr, &g_strfreev};
};

std::vector<const gchar*> ListOf(gchar** paths) {
  std::vector<const gchar*> list;
  for (gchar** path = paths; path && *path; ++path) {
    list.push_back(*path);
  }
  return list;
}

// The paths of the items that carry `attribute`, in one call and without loading a secret; none,
// logged, where the Secret Service fails.
std::optional<Paths> Search(SecretService* service, const Call& call, const char* attribute,
                            const std::string& value) {
  GHashTable* query = g_hash_table_new(g_str_hash, g_str_equal);
  g_hash_table_insert(query, const_cast<char*>(attribute), const_cast<char*>(value.c_str()));
  GError* error = nullptr;
  gchar** unlocked = nullptr;
  gchar** locked = nullptr;
  secret_service_search_for_dbus_paths_sync(service, &kSchema, query, call.Cancellable(), &unlocked,
                                            &locked, &error);
  g_hash_table_unref(query);
  Paths paths;
  paths.unlocked.reset(unlocked);
  paths.locked.reset(locked);
  if (Failed(error, "look up the credentials key")) {
    return std::nullopt;
  }
  return paths;
}

// Kept, but not to be had now, is not the same as kept nowhere: none where it cannot be had.
std::optional<std::string> SecretAt(SecretService* service, const gchar* path,
                                    GCancellable* cancellable) {
  ++secretsLoaded;
  GError* error = nullptr;
  SecretValue* value =
      secret_service_get_secret_for_dbus_path_sync(service, path, cancellable, &error);
  if (Failed(error, "read the credentials key") || !value) {
    return std::nullopt;
  }
  std::optional<std::string> secret;
  if (const gchar* text = secret_value_get_text(value)) {
    secret = text;
  } else {
    Console::Warning("the credentials key in the keyring is not text");
  }
  secret_value_unref(value);
  return secret;
}

// Tries `paths` one at a time. False where one of them could not be read.
bool TryEach(SecretService* service, const Call& call, const std::vector<const gchar*>& paths,
             const Opens& opens, Lookup& lookup) {
  bool hasReadEach = true;
  for (const gchar* path : paths) {
    lookup.hasItems = true;
    auto secret = SecretAt(service, path, call.Cancellable());
    if (!secret) {
      hasReadEach = false;
    } else if (opens(*secret)) {
      lookup.secret = std::move(secret);
      return true;
    }
  }
  return hasReadEach;
}

// The paths of those of `locked` that the desktop's user unlocks when asked; none where nobody can
// be asked, or the user declines.
std::vector<std::string> Unlocked(SecretService* service, const Call& call,
                                  const std::vector<const gchar*>& locked) {
  GList* items = nullptr;
  for (const gchar* path : locked) {
    if (SecretItem* item = secret_item_new_for_dbus_path_sync(service, path, SECRET_ITEM_NONE,
                                                              call.Cancellable(), nullptr)) {
      items = g_list_append(items, item);
    }
  }
  GList* unlocked = nullptr;
  GError* error = nullptr;
  secret_service_unlock_sync(service, items, call.Cancellable(), &unlocked, &error);
  Failed(error, "unlock the keyring that holds the credentials key");
  std::vector<std::string> paths;
  for (GList* each = unlocked; each; each = each->next) {
    paths.emplace_back(g_dbus_proxy_get_object_path(G_DBUS_PROXY(each->data)));
  }
  g_list_free_full(unlocked, g_object_unref);
  g_list_free_full(items, g_object_unref);
  return paths;
}

// A locked keyring is unlocked where the desktop can ask its user, and only where no unlocked item
// opens the store; where it cannot, or the user declines, those items are not answered.
Lookup FindBy(const char* attribute, const std::string& value, const Opens& opens,
              const std::stop_token& stop) {
  if (!HasSessionBus()) {
    return {};
  }
  const Call call(stop);
  const Service service = Reach(call);
  if (!service) {
    return {};
  }
  const auto paths = Search(service.get(), call, attribute, value);
  if (!paths) {
    return {};
  }
  Lookup lookup;
  lookup.isAnswered = TryEach(service.get(), call, ListOf(paths->unlocked.get()), opens, lookup);
  const std::vector<const gchar*> locked = ListOf(paths->locked.get());
  if (lookup.secret || locked.empty()) {
    return lookup;
  }
  lookup.hasItems = true;
  const std::vector<std::string> nowOpen = Unlocked(service.get(), call, locked);
  if (nowOpen.size() < locked.size()) {
    Console::Warning("the keyring that holds the credentials key stays locked");
  }
  std::vector<const gchar*> openPaths;
  for (const std::string& path : nowOpen) {
    openPaths.push_back(path.c_str());
  }
  const bool hasReadEach = TryEach(service.get(), call, openPaths, opens, lookup);
  lookup.isAnswered =
      lookup.secret || (lookup.isAnswered && hasReadEach && nowOpen.size() == locked.size());
  return lookup;
}

// "2026-12-31 14:05", in the player's time zone.
std::string Now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  return std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local) > 0 ? text : "";
}

}  // namespace

bool IsAvailable(const std::stop_token& stop) {
  if (!HasSessionBus()) {
    return false;
  }
  const Call call(stop);
  return Reach(call) != nullptr;
}

Lookup FindNamed(std::string_view fingerprint, const Opens& opens, const std::stop_token& stop) {
  return FindBy("secret", std::string(fingerprint), opens, stop);
}

Lookup FindForFolder(const std::filesystem::path& folder, const Opens& opens,
                     const std::stop_token& stop) {
  return FindBy("folder", NameOf(folder), opens, stop);
}

// The first half of the SHA-256 digest of the secret's text.
std::string Fingerprint(std::string_view secret) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(secret.data(), secret.size(), digest, &size, EVP_sha256(), nullptr) != 1) {
    return "";
  }
  constexpr unsigned int kShown = 16;
  std::string text;
  for (unsigned int at = 0; at < std::min(size, kShown); ++at) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    text += kDigits[digest[at] >> 4];
    text += kDigits[digest[at] & 0xf];
  }
  return text;
}

bool Keep(const std::filesystem::path& folder, std::string_view secret,
          const std::stop_token& stop) {
  if (!HasSessionBus()) {
    return false;
  }
  const Call call(stop);
  const Service service = Reach(call);
  if (!service) {
    return false;
  }
  const std::string fingerprint = Fingerprint(secret);
  const auto paths = Search(service.get(), call, "secret", fingerprint);
  if (!paths) {
    return false;
  }
  if (!ListOf(paths->unlocked.get()).empty() || !ListOf(paths->locked.get()).empty()) {
    return true;
  }
  const std::string name = NameOf(folder);
  const std::string label = fmt::format("星穹猎手 已保存的登录（{}，{} 首次保存）", name, Now());
  GError* error = nullptr;
  const bool kept = secret_password_store_sync(
      &kSchema, SECRET_COLLECTION_DEFAULT, label.c_str(), std::string(secret).c_str(),
      call.Cancellable(), &error, "folder", name.c_str(), "secret", fingerprint.c_str(), nullptr);
  return !Failed(error, "keep the credentials key") && kept;
}

size_t SecretsLoaded() {
  return secretsLoaded.load();
}

}  // namespace Engine::Keyring
