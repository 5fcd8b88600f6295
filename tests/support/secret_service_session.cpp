#include "support/secret_service_session.h"

#include <fcntl.h>
#include <libsecret/secret.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/storage/files.h"
#include "engine/storage/keyring.h"

extern char** environ;

namespace Testing {
namespace {

namespace fs = std::filesystem;

constexpr int kStartMilliseconds = 10'000;
constexpr const char* kBusVariable = "DBUS_SESSION_BUS_ADDRESS";

// A keyring that is open without a password, as the default collection, so that nothing prompts.
constexpr std::string_view kOpenKeyring =
    "[keyring]\ndisplay-name=login\nctime=0\nmtime=0\nlock-on-idle=false\nlock-after=false\n";

struct Session {
  fs::path home;
  pid_t bus = -1;
  bool isUp = false;
  DefaultKeyring keyring = DefaultKeyring::Open;
};

Session& TheSession() {
  static Session session;
  return session;
}

void EndSession() {
  Session& session = TheSession();
  if (session.bus > 0) {
    kill(session.bus, SIGTERM);
    waitpid(session.bus, nullptr, 0);
  }
  std::error_code ignored;
  fs::remove_all(session.home, ignored);
}

// What the bus and the services that it starts see: the test's home in place of the user's.
std::vector<std::string> EnvironmentFor(const fs::path& home) {
  std::vector<std::string> variables;
  for (char** variable = environ; *variable; ++variable) {
    const std::string_view text = *variable;
    if (!text.starts_with("HOME=") && !text.starts_with("XDG_") && !text.starts_with("DISPLAY=") &&
        !text.starts_with("DBUS_")) {
      variables.emplace_back(text);
    }
  }
  variables.push_back("HOME=" + home.string());
  variables.push_back("XDG_DATA_HOME=" + (home / "data").string());
  variables.push_back("XDG_CONFIG_HOME=" + (home / "config").string());
  variables.push_back("XDG_RUNTIME_DIR=" + (home / "run").string());
  return variables;
}

// A pipe whose ends a child does not keep, but for the one that it is given.
bool MakePipe(int (&ends)[2]) {
  return pipe2(ends, O_CLOEXEC) == 0;
}

// Starts `arguments` with `variables`, its standard input or output being `pipeEnd` (of MakePipe),
// the other of the two and its errors going nowhere. -1 where it could not be started. So neither
// the bus nor what it starts holds the test's output open, should the test end without ending them.
// It ends with the test's process however that ends (halted by a sanitizer's report, killed by a
// timeout), which leaves no bus behind, nor the Secret Service, which ends with its bus. The
// system sends the signal when the thread that started it ends: the test's own, which lasts as
// long as the process.
pid_t Spawn(std::vector<std::string> arguments, std::vector<std::string> variables, int pipeEnd,
            int standardStream) {
  const int otherStream = standardStream == STDIN_FILENO ? STDOUT_FILENO : STDIN_FILENO;
  std::vector<char*> argv;
  std::vector<char*> envp;
  for (std::string& argument : arguments) {
    argv.push_back(argument.data());
  }
  for (std::string& variable : variables) {
    envp.push_back(variable.data());
  }
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  const int nowhere = open("/dev/null", O_RDWR | O_CLOEXEC);
  if (nowhere < 0) {
    return -1;
  }
  const pid_t test = getpid();
  const pid_t process = fork();
  if (process == 0) {
    // Only calls that are safe between a fork and an exec; a test that has already ended has no
    // parent to signal.
    if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != test) {
      _exit(127);
    }
    dup2(pipeEnd, standardStream);
    dup2(nowhere, otherStream);
    dup2(nowhere, STDERR_FILENO);
    execvpe(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  close(nowhere);
  return process;
}

// The address that the bus prints, or empty.
std::string StartBus(Session& session) {
  int pipeEnds[2];
  if (!MakePipe(pipeEnds)) {
    return "";
  }
  session.bus = Spawn({"dbus-daemon", "--session", "--nofork", "--print-address=1"},
                      EnvironmentFor(session.home), pipeEnds[1], STDOUT_FILENO);
  const bool spawned = session.bus > 0;
  close(pipeEnds[1]);
  std::string address;
  pollfd waiting{.fd = pipeEnds[0], .events = POLLIN, .revents = 0};
  char byte = 0;
  while (spawned && poll(&waiting, 1, kStartMilliseconds) == 1 &&
         read(pipeEnds[0], &byte, 1) == 1 && byte != '\n') {
    address += byte;
  }
  close(pipeEnds[0]);
  return address;
}

// The Secret Service made to keep the login keyring under `password`, which it makes and unlocks;
// it puts itself in the background once it has its name on the bus. The password is in the pipe
// before the daemon starts, so nothing is written to a pipe that nobody reads.
bool StartWithPassword(const Session& session, const std::string& address,
                       std::string_view password) {
  int pipeEnds[2];
  if (!MakePipe(pipeEnds)) {
    return false;
  }
  const bool isSent =
      write(pipeEnds[1], password.data(), password.size()) == static_cast<ssize_t>(password.size());
  close(pipeEnds[1]);
  std::vector<std::string> variables = EnvironmentFor(session.home);
  variables.push_back(std::string(kBusVariable) + "=" + address);
  const pid_t starter =
      isSent ? Spawn({"gnome-keyring-daemon", "--unlock", "--components=secrets", "--daemonize"},
                     std::move(variables), pipeEnds[0], STDIN_FILENO)
             : -1;
  close(pipeEnds[0]);
  int status = 0;
  return starter > 0 && waitpid(starter, &status, 0) == starter && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

bool Start(Session& session, DefaultKeyring keyring) {
  std::string home = (fs::temp_directory_path() / "tavrel-keyring-XXXXXX").string();
  if (!mkdtemp(home.data())) {
    return false;
  }
  session.home = home;
  std::atexit(EndSession);
  fs::create_directories(session.home / "run");
  fs::permissions(session.home / "run", fs::perms::owner_all);
  if (keyring == DefaultKeyring::Open) {
    Engine::WriteFileAtomically(session.home / "data/keyrings/login.keyring", kOpenKeyring);
    Engine::WriteFileAtomically(session.home / "data/keyrings/default", "login");
  }

  const std::string address = StartBus(session);
  if (address.empty()) {
    return false;
  }
  // Otherwise the bus starts the Secret Service when it is first asked for it.
  if (keyring == DefaultKeyring::WithPassword &&
      !StartWithPassword(session, address, "the tests' password")) {
    return false;
  }
  setenv(kBusVariable, address.c_str(), 1);
  return Engine::Keyring::IsAvailable();
}

// The process that the bus started for the Secret Service: a gnome-keyring-daemon that has left
// the bus behind, known by the home that the bus gave it.
pid_t SecretServiceProcess(const fs::path& home) {
  const std::string homeVariable = "HOME=" + home.string();
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    std::getline(stat, line);
    const size_t nameStart = line.find('(');
    const size_t nameEnd = line.rfind(')');
    if (nameStart == std::string::npos || nameEnd == std::string::npos ||
        !line.substr(nameStart + 1).starts_with("gnome-keyring") ||
        line.substr(nameEnd + 2, 1) == "Z") {
      continue;
    }
    std::ifstream environment(entry.path() / "environ", std::ios::binary);
    for (std::string variable; std::getline(environment, variable, '\0');) {
      if (variable == homeVariable) {
        return std::stoi(entry.path().filename().string());
      }
    }
  }
  return -1;
}

}  // namespace

SilencedSecretService::SilencedSecretService() {
  const Session& session = TheSession();
  if (session.isUp && session.bus > 0) {
    process = SecretServiceProcess(session.home);
  }
  if (process > 0 && kill(process, SIGSTOP) != 0) {
    process = -1;
  }
}

SilencedSecretService::~SilencedSecretService() {
  if (process > 0) {
    kill(process, SIGCONT);
  }
}

bool StartSecretService(DefaultKeyring keyring) {
  Session& session = TheSession();
  static const bool isUp = [&] {
    session.keyring = keyring;
    return Start(session, keyring);
  }();
  session.isUp = isUp;
  return isUp && session.keyring == keyring;
}

bool LockDefaultKeyring() {
  if (!TheSession().isUp) {
    return false;
  }
  SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, nullptr);
  if (!service) {
    return false;
  }
  SecretCollection* collection = secret_collection_for_alias_sync(
      service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, nullptr);
  bool isLocked = false;
  if (collection) {
    GList* objects = g_list_append(nullptr, collection);
    isLocked = secret_service_lock_sync(service, objects, nullptr, nullptr, nullptr) == 1;
    g_list_free(objects);
    g_object_unref(collection);
  }
  g_object_unref(service);
  return isLocked;
}

namespace {

const SecretSchema kOlderSchema = {"tavrel.Credentials",
                                   SECRET_SCHEMA_NONE,
                                   {{"folder", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                    {"secret", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                    {"identity", SECRET_SCHEMA_ATTRIBUTE_STRING}}};

std::string NameOf(const fs::path& folder) {
  std::error_code ignored;
  return fs::weakly_canonical(fs::absolute(folder), ignored).string();
}

std::vector<KeptItem> ItemsWith(const char* attribute, const std::string& value) {
  std::vector<KeptItem> kept;
  SecretService* service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, nullptr);
  if (!service) {
    return kept;
  }
  GHashTable* query = g_hash_table_new(g_str_hash, g_str_equal);
  g_hash_table_insert(query, const_cast<char*>(attribute), const_cast<char*>(value.c_str()));
  GList* found = secret_service_search_sync(
      service, &kOlderSchema, query,
      static_cast<SecretSearchFlags>(SECRET_SEARCH_ALL | SECRET_SEARCH_LOAD_SECRETS), nullptr,
      nullptr);
  g_hash_table_unref(query);
  for (GList* each = found; each; each = each->next) {
    SecretItem* item = SECRET_ITEM(each->data);
    KeptItem entry;
    gchar* label = secret_item_get_label(item);
    entry.label = label ? label : "";
    g_free(label);
    if (SecretValue* secret = secret_item_get_secret(item)) {
      entry.secret = secret_value_get_text(secret) ? secret_value_get_text(secret) : "";
      secret_value_unref(secret);
    }
    kept.push_back(std::move(entry));
    g_object_unref(item);
  }
  g_list_free(found);
  g_object_unref(service);
  return kept;
}

}  // namespace

bool KeepAsAnOlderVersionDid(const fs::path& folder, const std::string& secret, OlderItem item,
                             const std::string& identity) {
  const std::string name = NameOf(folder);
  const std::string fingerprint = Engine::Keyring::Fingerprint(secret);
  gboolean kept = FALSE;
  switch (item) {
    case OlderItem::ByPathAlone:
      kept = secret_password_store_sync(&kOlderSchema, SECRET_COLLECTION_DEFAULT, "older",
                                        secret.c_str(), nullptr, nullptr, "folder", name.c_str(),
                                        nullptr);
      break;
    case OlderItem::WithFingerprint:
      kept = secret_password_store_sync(&kOlderSchema, SECRET_COLLECTION_DEFAULT, "older",
                                        secret.c_str(), nullptr, nullptr, "folder", name.c_str(),
                                        "secret", fingerprint.c_str(), nullptr);
      break;
    case OlderItem::WithIdentity:
      kept = secret_password_store_sync(&kOlderSchema, SECRET_COLLECTION_DEFAULT, "older",
                                        secret.c_str(), nullptr, nullptr, "folder", name.c_str(),
                                        "secret", fingerprint.c_str(), "identity", identity.c_str(),
                                        nullptr);
      break;
  }
  return kept == TRUE;
}

std::vector<KeptItem> ItemsKeptFor(const fs::path& folder) {
  return ItemsWith("folder", NameOf(folder));
}

std::vector<KeptItem> ItemsOfFingerprint(const std::string& fingerprint) {
  return ItemsWith("secret", fingerprint);
}

std::vector<std::string> SecretsKeptFor(const fs::path& folder) {
  std::vector<std::string> secrets;
  for (KeptItem& item : ItemsKeptFor(folder)) {
    secrets.push_back(std::move(item.secret));
  }
  return secrets;
}

bool ForgetEveryKey() {
  return secret_password_clear_sync(&kOlderSchema, nullptr, nullptr, nullptr) == TRUE;
}

void HideForeignSessionBus() {
  if (!TheSession().isUp) {
    unsetenv(kBusVariable);
  }
}

}  // namespace Testing
