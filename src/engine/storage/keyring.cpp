#include "engine/storage/keyring.h"

#include <libsecret/secret.h>

#include <cstdlib>

#include "engine/console.h"

namespace Engine::Keyring {
namespace {

const SecretSchema kSchema = {
    "tavrel.Credentials",
    SECRET_SCHEMA_NONE,
    {{"folder", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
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

bool HasSessionBus() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  return address && *address;
}

// GLib ends the process when the session bus closes, unless told otherwise: a game that loses its
// desktop's bus goes on. The connection is shared, so it is held for the rest of the process.
void KeepRunningWithoutTheBus() {
  static GDBusConnection* const bus = [] {
    GDBusConnection* connection = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (connection) {
      g_dbus_connection_set_exit_on_close(connection, FALSE);
    }
    return connection;
  }();
  (void)bus;
}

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

}  // namespace

bool IsAvailable() {
  if (!HasSessionBus()) {
    return false;
  }
  KeepRunningWithoutTheBus();
  GError* error = nullptr;
  SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
  if (service) {
    g_object_unref(service);
  }
  return !Failed(error, "be reached") && service;
}

std::optional<std::string> Find(const std::filesystem::path& folder) {
  if (!IsAvailable()) {
    return std::nullopt;
  }
  GError* error = nullptr;
  gchar* secret = secret_password_lookup_sync(&kSchema, nullptr, &error, "folder",
                                              NameOf(folder).c_str(), nullptr);
  if (Failed(error, "look up the credentials key") || !secret) {
    return std::nullopt;
  }
  std::string text = secret;
  secret_password_free(secret);
  return text;
}

bool Keep(const std::filesystem::path& folder, std::string_view secret) {
  if (!IsAvailable()) {
    return false;
  }
  const std::string name = NameOf(folder);
  const std::string label = "Tavrel credentials key for " + name;
  GError* error = nullptr;
  const bool kept = secret_password_store_sync(&kSchema, SECRET_COLLECTION_DEFAULT, label.c_str(),
                                               std::string(secret).c_str(), nullptr, &error,
                                               "folder", name.c_str(), nullptr);
  return !Failed(error, "keep the credentials key") && kept;
}

void Forget(const std::filesystem::path& folder) {
  if (!IsAvailable()) {
    return;
  }
  GError* error = nullptr;
  secret_password_clear_sync(&kSchema, nullptr, &error, "folder", NameOf(folder).c_str(), nullptr);
  Failed(error, "forget the credentials key");
}

}  // namespace Engine::Keyring
