/*
 * Brings the game up inside the scene: first the folders and the stores, then the settings and the
 * table of types, then the start scene with the components put on its nodes. StartClient runs
 * these in a fixed order, because later steps read what earlier ones set. The game's settings
 * travel as text from LoadSettings to the Config component, while the local ones go straight into
 * LocalSettings. The start ends either in a launch at once or in a component on the loading
 * screen, and IsRunning tells later whether the model layer's entry has started.
 */
#include "app/client.h"

#include "account/host/desktop_host.h"
#include "account/model/game_sdk_mgr.h"
#include "app/code_files.h"
#include "app/kw_launcher_bridge.h"
#include "app/model_init.h"
#include "app/tables.h"
#include "core/components/game.h"
#include "core/kw_debug.h"
#include "core/text/json_helper.h"
#include "engine/console.h"
#include "engine/content/asset_folder.h"
#include "engine/storage/credentials.h"
#include "engine/storage/drafts.h"
#include "engine/storage/files.h"
#include "engine/storage/preferences.h"
#include "shell/files/file_helper.h"
#include "shell/launcher/kw_launcher.h"
#include "shell/launcher/script_loder.h"
#include "shell/launcher/window_loading.h"
#include "shell/launcher/window_preconfig.h"
#include "shell/model/resources_component.h"
#include "shell/self_test/test_runner.h"
#include "shell/settings/config.h"
#include "shell/settings/local_settings.h"
#include "ui/screens/screens.h"
#include "ui/window/preload.h"

namespace App {

using namespace KwFramework;

namespace {

namespace fs = std::filesystem;

// A chosen file replaces the packaged one whole; nothing is merged. Only a format error gains the
// file's path here, and other failures pass through as they are.
Document ReadSettings(const fs::path& chosen, std::string_view packagedName) {
  const fs::path file = chosen.empty() ? Folders::Packaged() / packagedName : chosen;
  try {
    return ParseJson(FileHelper::ReadAllBytes(file));
  } catch (const FormatError& error) {
    throw FormatError(file.string() + ": " + error.what());
  }
}

// Rewrites matching texts at every depth. The match must end at a slash or at the text's end:
// moving S to T turns "S/x" into "T/x" and "S" into "T", but leaves "S2/x" alone.
void MoveAddresses(Document& settings, const std::string& from, const std::string& to) {
  if (settings.text == from || settings.text.starts_with(from + "/")) {
    settings.text.replace(0, from.size(), to);
  }
  for (Document& member : settings.items) {
    MoveAddresses(member, from, to);
  }
}

// Loads the local settings, and returns the text of the settings record.
std::string LoadSettings(const ClientOptions& options) {
  Document game = ReadSettings(options.gameConfig, "GameConfig.json");
  Document local = ReadSettings(options.localSettings, "LocalSettings.json");
  // Copied out before the move, which rewrites this very address in `game`; the local settings
  // must still be matched against the old one.
  const std::string fileServer = FromDocument<GameConfig>(game).FileServerUrl;
  // An empty old address would match every empty text and every text that begins with a slash, so
  // nothing moves without one.
  if (!options.fileServer.empty() && !fileServer.empty()) {
    MoveAddresses(game, fileServer, options.fileServer);
    MoveAddresses(local, fileServer, options.fileServer);
  }
  LocalSettings::Load(WriteJson(local));
  return WriteJson(game);
}

// The template only gathers the scene's roots.
void LoadStartScene() {
  const Node scene = AssetFolder(Folders::Packaged() / "Start").Template("Start/Scene");
  for (const Node root : scene.Children()) {
    root.Clone();
  }
  scene.DestroyNow();
}

// Whatever launches lives on the loading screen, which the login screen hides.
void BeginWith(StartScene scene) {
  const Node loading = Node::FindInScene("/Window_Loading");
  switch (scene) {
    case StartScene::Loading:
      loading.Add<Window_Loading>();
      break;
    case StartScene::Preconfig:
      loading.Find("Slider").Hide();
      ResourcesHelper::Load("Start/WindowPreconfig").Clone(loading).Add<WindowPreconfig>();
      break;
    case StartScene::EditorTests:
      loading.Add<UnitTest::EditorTestRunner>();
      break;
    case StartScene::HotfixTests:
      loading.Add<UnitTest::HotfixTestRunner>();
      break;
  }
}

}  // namespace

void StartClient(const ClientOptions& options) {
  // Both folders are set before their first use below: the sweep takes the writable one, the
  // settings and the start scene the packaged one.
  if (!options.packaged.empty()) {
    Folders::SetPackaged(options.packaged);
  }
  if (!options.writable.empty()) {
    Folders::SetWritable(options.writable);
  }
  if (AreOtherWritersAllowed()) {
    Console::Warning(Folders::Writable().string() +
                     " lies on a filesystem without locks, so nothing keeps a second game out of "
                     "it; the sweep takes only drafts that have not changed for an hour");
  }
  // Before anything reads the preferences or the credentials: a draft of the credentials' key
  // would hold the key even after it has moved to the Secret Service.
  RemoveDrafts(Folders::Writable());
  Credentials::StartReading();
  Preferences::StartReading();
  std::string gameConfig = LoadSettings(options);
  // Filled before any launch, since the bridge makes its managers from this table.
  HotfixTypes() = MakeHotfixTypes();
  ScriptLoder::SetProgram({.startBridge = &KwLauncherBridge::Start, .startScript = &StartScript});

  LoadStartScene();
  Host::Install(MakeRef<Desktop::DesktopHost>());
  GlobalNode().Add<GameSdkMgr>();
  const Node frame = Node::FindInScene("/KwFrame");
  frame.Add<KwDebug>(LocalSettings::Get().IsLog);
  frame.Add<Config>(std::move(gameConfig));
  const Ref<KwLauncher> launcher = frame.Add<KwLauncher>();
  ZoHotfix::QueueTheStart();
  launcher->WhileWaiting = [] { KwFramework::Quelm::PreloadAFrame(); };
  // Here `options.scene` goes unused, and the loading screen gets no component.
  if (options.skipUpdate) {
    launcher->Launch();
  } else {
    BeginWith(options.scene);
  }
}

// False also while the entry does not exist yet, so it can be asked at any point of the start.
bool IsRunning() {
  const Ref<ZoModel::Init> entry = GlobalNode().TryGet<ZoModel::Init>();
  return entry && entry->HasStarted();
}

}  // namespace App
