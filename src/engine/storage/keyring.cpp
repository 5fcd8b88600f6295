#include "engine/storage/keyring.h"

// The item-path calls, which load one secret at a time without a proxy for every item.
#define SECRET_API_SUBJECT_TO_CHANGE
#include <libsecret/secret.h>
#include <openssl/evp.h>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/console.h"
#include "engine/storage/sealed_store.h"

namespace Engine::Keyring {
namespace {

// Versions before kept an "identity" attribute too; it is never asked for, so their items are
// found by the two below.
const SecretSchema kSchema = {
    "tavrel.Credentials",
    SECRET_SCHEMA_NONE,
    {{"folder", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"secret", SECRET_SCHEMA_ATTRIBUTE_STRING}}};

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

// GLib ends the process when the session bus closes, unless told otherwise. The shared connection
// is held for the rest of the process; one that could not be had is asked for by the next call.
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

std::vector<std::string> Taken(gchar** paths) {
  std::vector<std::string> list;
  for (gchar** path = paths; path && *path; ++path) {
    list.emplace_back(*path);
  }
  g_strfreev(paths);
  return list;
}

// The items that carry `attribute`, in one call that loads no secret; none, logged, on a failure.
struct Paths {
  std::vector<std::string> unlocked;
  std::vector<std::string> locked;
};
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
  Paths paths{Taken(unlocked), Taken(locked)};
  if (Failed(error, "look up the credentials key")) {
    return std::nullopt;
  }
  return paths;
}

// Those of `locked` that the desktop's user unlocks when asked; none where nobody can be asked,
// or the user declines.
std::vector<std::string> Unlocked(SecretService* service, const Call& call,
                                  const std::vector<std::string>& locked) {
  GList* items = nullptr;
  for (const std::string& path : locked) {
    if (SecretItem* item = secret_item_new_for_dbus_path_sync(
            service, path.c_str(), SECRET_ITEM_NONE, call.Cancellable(), nullptr)) {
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
  if (paths.size() < locked.size()) {
    Console::Warning("the keyring that holds the credentials key stays locked");
  }
  return paths;
}

// Kept, but not to be had now, is not the same as kept nowhere: none where it cannot be had.
std::optional<std::string> SecretAt(SecretService* service, const std::string& path,
                                    GCancellable* cancellable) {
  ++secretsLoaded;
  GError* error = nullptr;
  SecretValue* value =
      secret_service_get_secret_for_dbus_path_sync(service, path.c_str(), cancellable, &error);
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

// The items' secrets are loaded one at a time until one opens the store. A locked keyring is
// unlocked, where the desktop can ask its user, only where no unlocked item opens it; the items
// that stay locked, or whose secret cannot be read, leave the lookup unanswered.
Lookup FindBy(const char* attribute, const std::string& value, const Opens& opens,
              const std::stop_token& stop) {
  if (!HasSessionBus()) {
    Console::Warning("without a session bus the Secret Service cannot be asked for the key");
    return {};
  }
  const Call call(stop);
  const Service service = Reach(call);
  auto paths = service ? Search(service.get(), call, attribute, value) : std::nullopt;
  if (!paths) {
    return {};
  }
  Lookup lookup{.isAnswered = true, .hasItems = !paths->unlocked.empty() || !paths->locked.empty()};
  for (bool isUnlocking : {false, true}) {
    if (isUnlocking) {
      paths->unlocked = Unlocked(service.get(), call, paths->locked);
      lookup.isAnswered = lookup.isAnswered && paths->unlocked.size() == paths->locked.size();
    }
    for (const std::string& path : paths->unlocked) {
      auto secret = SecretAt(service.get(), path, call.Cancellable());
      if (secret && opens(*secret)) {
        lookup.secret = std::move(secret);
        return lookup;
      }
      lookup.isAnswered = lookup.isAnswered && secret;
    }
    if (paths->locked.empty()) {
      break;
    }
  }
  return lookup;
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
  std::string digest(EVP_MAX_MD_SIZE, '\0');
  unsigned int size = 0;
  if (EVP_Digest(secret.data(), secret.size(), reinterpret_cast<unsigned char*>(digest.data()),
                 &size, EVP_sha256(), nullptr) != 1) {
    return "";
  }
  return Credentials::Hex(digest.substr(0, std::min(size, 16U)));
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
  if (!paths->unlocked.empty() || !paths->locked.empty()) {
    return true;
  }
  const std::string name = NameOf(folder);
  // The day in the player's time zone: "2026-12-31 14:05".
  const std::string label = fmt::format("星穹猎手 已保存的登录（{}，{:%Y-%m-%d %H:%M} 首次保存）",
                                        name, fmt::localtime(std::time(nullptr)));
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
