#include "engine/storage/keyring.h"

#include <libsecret/secret.h>
#include <openssl/evp.h>
#include <sys/stat.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>

#include "engine/console.h"

namespace Engine::Keyring {
namespace {

const SecretSchema kSchema = {"tavrel.Credentials",
                              SECRET_SCHEMA_NONE,
                              {{"folder", SECRET_SCHEMA_ATTRIBUTE_STRING},
                               {"secret", SECRET_SCHEMA_ATTRIBUTE_STRING},
                               {"identity", SECRET_SCHEMA_ATTRIBUTE_STRING},
                               {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                              0,
                              nullptr,
                              nullptr,
                              nullptr,
                              nullptr,
                              nullptr,
                              nullptr,
                              nullptr};

// The same folder however it was named.
std::string NameOf(const std::filesystem::path& folder) {
  std::error_code ignored;
  return std::filesystem::weakly_canonical(std::filesystem::absolute(folder), ignored).string();
}

// This very folder, whatever its path: its device and inode, which a rename on the same
// filesystem keeps and which a fresh folder made at its old path, or a copy, does not have. Empty
// where the folder cannot be looked at.
std::string IdentityOf(const std::filesystem::path& folder) {
  struct stat status{};
  if (stat(folder.c_str(), &status) != 0) {
    return "";
  }
  return fmt::format("{}:{}", status.st_dev, status.st_ino);
}

// The folder that an item is kept for: its path and its identity. Versions before the identity
// kept items under the path alone.
struct Owner {
  std::string name;
  std::string identity;
};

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

// The Secret Service, or none where it cannot be reached, which the log then says.
Service Reach(const Call& call) {
  GError* error = nullptr;
  Service service(secret_service_get_sync(SECRET_SERVICE_NONE, call.Cancellable(), &error),
                  &g_object_unref);
  if (Failed(error, "be reached")) {
    service.reset();
  }
  return service;
}

// Kept, but not to be had now, is not the same as kept nowhere: none where it cannot be had.
std::optional<std::string> SecretOf(SecretItem* item, GCancellable* cancellable) {
  if (secret_item_get_locked(item)) {
    Console::Warning("the keyring that holds the credentials key stays locked");
    return std::nullopt;
  }
  GError* error = nullptr;
  const bool isLoaded = secret_item_load_secret_sync(item, cancellable, &error);
  if (Failed(error, "read the credentials key") || !isLoaded) {
    return std::nullopt;
  }
  std::optional<std::string> secret;
  SecretValue* value = secret_item_get_secret(item);
  if (const gchar* text = value ? secret_value_get_text(value) : nullptr) {
    secret = text;
  } else {
    Console::Warning("the credentials key in the keyring is not text");
  }
  if (value) {
    secret_value_unref(value);
  }
  return secret;
}

using Attributes = std::vector<std::pair<const char*, std::string>>;

// The items of the schema that have each of `attributes`, unlocked where `flags` asks for it;
// none, logged, where the Secret Service cannot be reached or fails.
std::optional<std::vector<SecretItem*>> Items(const Call& call, const Attributes& attributes,
                                              int flags) {
  const Service service = Reach(call);
  if (!service) {
    return std::nullopt;
  }
  GHashTable* query = g_hash_table_new(g_str_hash, g_str_equal);
  for (const auto& [name, value] : attributes) {
    g_hash_table_insert(query, const_cast<char*>(name), const_cast<char*>(value.c_str()));
  }
  GError* error = nullptr;
  GList* found = secret_service_search_sync(
      service.get(), &kSchema, query, static_cast<SecretSearchFlags>(SECRET_SEARCH_ALL | flags),
      call.Cancellable(), &error);
  g_hash_table_unref(query);
  if (Failed(error, "look up the credentials key")) {
    return std::nullopt;
  }
  std::vector<SecretItem*> items;
  for (GList* item = found; item; item = item->next) {
    items.push_back(SECRET_ITEM(item->data));
  }
  g_list_free(found);
  return items;
}

void Release(const std::vector<SecretItem*>& items) {
  for (SecretItem* item : items) {
    g_object_unref(item);
  }
}

// An attribute of an item, or empty where it has none: the fingerprint ("secret") where an older
// version kept it without one.
std::string AttributeOf(SecretItem* item, const char* name) {
  GHashTable* attributes = secret_item_get_attributes(item);
  const auto* value = static_cast<const char*>(g_hash_table_lookup(attributes, name));
  std::string text = value ? value : "";
  g_hash_table_unref(attributes);
  return text;
}

Owner OwnerOf(const std::filesystem::path& folder) {
  return {NameOf(folder), IdentityOf(folder)};
}

// Whether the item was kept for this very folder at the path that it has now: not one kept for
// the folder that this one was renamed or copied from, for a folder that lay at this path before,
// or by a version before the identity.
bool IsKeptFor(SecretItem* item, const Owner& owner) {
  return !owner.identity.empty() && AttributeOf(item, "folder") == owner.name &&
         AttributeOf(item, "identity") == owner.identity;
}

// A locked keyring is unlocked where the desktop can ask its user; where it cannot, or the user
// declines, the item is found still locked. The secret is loaded apart, so that stopping reaches
// that call too and its failure is told.
Lookup Search(const Attributes& attributes, const std::filesystem::path& folder,
              const std::stop_token& stop) {
  if (!HasSessionBus()) {
    return {};
  }
  const Call call(stop);
  const auto items = Items(call, attributes, SECRET_SEARCH_UNLOCK);
  if (!items) {
    return {};
  }
  const Owner owner = OwnerOf(folder);
  Lookup lookup{.isAnswered = true, .isKeptElsewhere = true};
  for (SecretItem* item : *items) {
    lookup.isKeptElsewhere = lookup.isKeptElsewhere && !IsKeptFor(item, owner);
    if (auto secret = SecretOf(item, call.Cancellable())) {
      lookup.secrets.push_back(std::move(*secret));
    } else {
      lookup.isAnswered = false;
    }
  }
  Release(*items);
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

Lookup Find(const std::filesystem::path& folder, const std::stop_token& stop) {
  return Search({{"folder", NameOf(folder)}}, folder, stop);
}

Lookup FindNamed(std::string_view fingerprint, const std::filesystem::path& folder,
                 const std::stop_token& stop) {
  return Search({{"secret", std::string(fingerprint)}}, folder, stop);
}

// Tells a folder's secrets apart, so that keeping one keeps the others, and names the one that a
// store was sealed with: the first half of its SHA-256 digest. Older versions kept one secret a
// folder, without this.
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
  const Owner owner = OwnerOf(folder);
  if (owner.identity.empty()) {
    Console::Warning("the credentials key cannot be kept for " + owner.name +
                     ", which cannot be looked at");
    return false;
  }
  const Call call(stop);
  const std::string label = "Tavrel credentials key for " + owner.name;
  const std::string fingerprint = Fingerprint(secret);
  GError* error = nullptr;
  const bool kept = secret_password_store_sync(
      &kSchema, SECRET_COLLECTION_DEFAULT, label.c_str(), std::string(secret).c_str(),
      call.Cancellable(), &error, "folder", owner.name.c_str(), "secret", fingerprint.c_str(),
      "identity", owner.identity.c_str(), nullptr);
  return !Failed(error, "keep the credentials key") && kept;
}

void Forget(const std::filesystem::path& folder, const std::set<std::string>& sparing,
            const std::stop_token& stop) {
  if (!HasSessionBus()) {
    return;
  }
  const Owner owner = OwnerOf(folder);
  if (owner.identity.empty()) {
    return;
  }
  const Call call(stop);
  const auto items = Items(call, {{"folder", owner.name}, {"identity", owner.identity}}, 0);
  if (!items) {
    return;
  }
  for (SecretItem* item : *items) {
    if (sparing.contains(AttributeOf(item, "secret"))) {
      continue;
    }
    GError* error = nullptr;
    secret_item_delete_sync(item, call.Cancellable(), &error);
    Failed(error, "forget a credentials key");
  }
  Release(*items);
}

}  // namespace Engine::Keyring
