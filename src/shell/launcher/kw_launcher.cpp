/*
 * Starts the local hook and then loads a game in two steps, first its art and then its code.
 * Prepare can begin the art step early, and its Preparation records how far that came. Launch
 * takes the record and goes on from there: it reports a failure, loads the code, or leaves a
 * continuation in onReady. Without a record for the same art root it loads the art itself.
 */
#include "shell/launcher/kw_launcher.h"

#include "core/components/game.h"
#include "engine/storage/files.h"
#include "shell/ienumerator_tool.h"
#include "shell/launcher/script_loder.h"
#include "shell/launcher/ui_component_types.h"
#include "shell/resources/kw_resources.h"
#include "shell/settings/config.h"

namespace KwFramework {

namespace {

// Empty for any other value.
std::string FolderOf(AssetLoadPath place) {
  if (place == AssetLoadPath::Persistent) {
    return Folders::Writable();
  }
  return place == AssetLoadPath::StreamingAsset ? Folders::Packaged().string() : "";
}

}  // namespace

void KwLauncher::OnWake() {
  BecomeInstance();
  GetNode().Add<IEnumeratorTool>();
  // Must be set before LaunchLocal, because a hook that calls Launch or Prepare from its Start
  // makes them read Config.
  Config = KwFramework::Config::Current();
  LaunchLocal();
}

void KwLauncher::LaunchLocal() {
  mainStart = CreateGameStart(HotfixTypes(), GameStartIndex::Local);
  if (mainStart) {
    mainStart->Start();
  }
  ScriptVmHelper::CollectUIComponentTypes();
}

void KwLauncher::OnFrame() {
  if (mainStart) {
    mainStart->Update();
  }
  // Holds from the frame in which the art is ready until Launch takes the preparation away.
  if (preparation && preparation->isReady && WhileWaiting) {
    WhileWaiting();
  }
  OnUpdate();
}

void KwLauncher::OnLateFrame() {
  if (mainStart) {
    mainStart->LateUpdate();
  }
  OnLateUpdate();
}

void KwLauncher::Launch(const std::string& gameId) {
  // The game "7" adds "/7" to both roots, and an empty id leaves them as they are.
  const std::string subFolder = gameId.empty() ? "" : "/" + gameId;
  const std::string codeRoot = FolderOf(Config->CodeRoot) + subFolder;
  // A preparation serves one launch. If it was for another game, its callbacks still change only
  // their own record, and with no onReady set they launch nothing.
  const Ref<Preparation> prepared = std::exchange(preparation, nullptr);
  if (!prepared || prepared->artRoot != ArtRoot() + subFolder) {
    KwResources::Load(ArtRoot() + subFolder, {this, &KwLauncher::LoadCode, codeRoot},
                      {this, &KwLauncher::Fail});
  } else if (prepared->failure) {
    Fail(*prepared->failure);
  } else if (prepared->isReady) {
    LoadCode(codeRoot);
  } else {
    // The success callback of Prepare calls this later; that it is set also tells the failure
    // callback that a launch is waiting.
    prepared->onReady = {this, &KwLauncher::LoadCode, codeRoot};
  }
}

void KwLauncher::Prepare(const std::string& gameId) {
  const Ref<Preparation> prepared = MakeRef<Preparation>();
  prepared->artRoot = ArtRoot() + (gameId.empty() ? "" : "/" + gameId);
  preparation = prepared;
  KwResources::Load(prepared->artRoot,
                    {this,
                     [prepared] {
                       // The captured reference keeps the record alive after the launcher has let
                       // go of it.
                       prepared->isReady = true;
                       if (prepared->onReady) {
                         prepared->onReady();
                       }
                     }},
                    {this, [this, prepared](const std::string& reason) {
                       prepared->failure = reason;
                       // A launch that waits for the manifest hears of it now.
                       if (prepared->onReady) {
                         Fail(reason);
                       }
                     }});
}

std::string KwLauncher::ArtRoot() const {
  // Handled here because FolderOf gives an empty text for Editor.
  if (Config->ArtRoot == AssetLoadPath::Editor) {
    return Folders::Writable();
  }
  if (Config->ArtRoot == AssetLoadPath::StreamingAsset && !Config->CustomArtRoot.empty()) {
    return Config->CustomArtRoot;
  }
  return FolderOf(Config->ArtRoot);
}

void KwLauncher::LoadCode(const std::string& codeRoot) {
  // A failure here goes straight to OnFailure and does not pass through Fail.
  ScriptLoder::Load(codeRoot, Config->CodeRunMode,
                    {this, [this](const std::string& reason) { OnFailure.Raise(reason); }});
}

void KwLauncher::Fail(const std::string& reason) const {
  Console::Error(reason);
  OnFailure.Raise(reason);
}

}  // namespace KwFramework
