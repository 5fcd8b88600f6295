/*
 * Finds archives below two art roots, opens them, counts their uses and takes assets out of them,
 * either at once or over frames. FindNeeds turns a path into manifest keys, and ArchiveOf turns a
 * key into the archive that is the index of archives. Asynchronous requests become task groups in
 * a queue that DoNextTask works through one group at a time; each group calls back into
 * LoadArchive for its archives. Init or InitNow has to come first, since they set the roots and
 * read the manifest.
 */
#include "shell/resources/archive_manager.h"

#include <algorithm>

#include "core/kw_debug.h"
#include "engine/content/template_reader.h"
#include "engine/storage/files.h"
#include "shell/files/file_helper.h"
#include "shell/files/path.h"
#include "shell/ienumerator_tool.h"
#include "shell/kw_application.h"
#include "shell/resources/asset_bundle_wapper.h"

namespace KwFramework {

namespace {

std::string ArtFolderOf(std::string root) {
  // A root such as C:\data becomes C:/data before the other parts are joined to it.
  std::ranges::replace(root, '\\', '/');
  return IPath::Combine(root, KwApplication::GetPlatformPath(), "Art");
}

// Gathers the assets of a request for several paths.
struct Batch {
  void Add(const std::string& path, const Asset& asset) {
    assets[path] = asset;
    Guarded([this] { onProcess(static_cast<int>(assets.size()), total); });
    // The map holds one entry for each finished path, so its size is the progress. With a total of
    // 2, onProcess gets 1 of 2, then 2 of 2, and onEnd follows.
    if (std::ssize(assets) == total) {
      onEnd(assets);
    }
  }

  Callback<const AssetsByPath&> onEnd;
  Callback<int, int> onProcess;
  AssetsByPath assets;
  int total = 0;
};

}  // namespace

// Hands a template the pictures and clips that it names.
class ArchiveManager::Resolver : public AssetResolver {
 public:
  explicit Resolver(ArchiveManager& manager) : manager(manager) {}

  Ref<Sprite> Picture(std::string_view path) override {
    return AssetAs<Sprite>(manager.Borrow(std::string(path)));
  }
  Ref<ClipSet> Clips(std::string_view path) override {
    return AssetAs<ClipSet>(manager.Borrow(std::string(path)));
  }

 private:
  ArchiveManager& manager;
};

void ArchiveManager::Init(const std::string& path, Action onInitEnd,
                          Callback<const std::string&> onError) {
  IEnumeratorTool::StartRoutine(
      LoadManifest(MoveTo(path), std::move(onInitEnd), std::move(onError)));
}

void ArchiveManager::InitNow(const std::string& path) {
  ReadManifest(FileHelper::ReadAllBytes(MoveTo(path)));
}

std::string ArchiveManager::MoveTo(const std::string& path) {
  // Archives are known by name alone. One left open from the old roots would be used in place of
  // the file of the same name below the new ones.
  UnloadAllAsset();
  LoadCancelAll();
  artRootPath = ArtFolderOf(path);
  secArtRootPath = ArtFolderOf(Folders::Packaged());

  // FindAsset reads both roots, so they must be set by now.
  std::string file = FindAsset("Config.json");
  KwDebug::Log("Art加载路径:" + file, "red");
  return file;
}

Routine ArchiveManager::LoadManifest(std::string file, Action onLoaded,
                                     Callback<const std::string&> onError) {
  try {
    ReadManifest(FileHelper::ReadAllBytes(file));
  } catch (const std::exception& error) {
    KwDebug::Log("manifest加载失败!   ->" + file, "red");
    onError(std::string("资源清单无法读取: ") + error.what());
    co_return;
  }
  KwDebug::Log("manifest加载成功!");
  // This call stands outside the try block, so an exception from the callback is not reported as
  // an unreadable manifest.
  onLoaded();
}

std::string ArchiveManager::FindAsset(const std::string& res) const {
  const std::string updated = IPath::Combine(artRootPath, res);
  return FileHelper::Exists(updated) ? updated : IPath::Combine(secArtRootPath, res);
}

// --- Archives ---

Ref<ZipArchive> ArchiveManager::Open(const std::string& archive) const {
  const std::string file = FindAsset(archive);
  // A file that cannot be opened is logged and becomes a null Ref, which LoadArchive reports as a
  // failure.
  try {
    return MakeRef<ZipArchive>(std::filesystem::path(file));
  } catch (const std::runtime_error&) {
    Console::Error("ab资源为空:" + file);
    return nullptr;
  }
}

void ArchiveManager::LoadAssetBundle(const std::string& archive) {
  // Null stands for an archive that is already there, and AddAssetBundle then only adds a use.
  AddAssetBundle(archive, archives.contains(archive) ? nullptr : Open(archive));
}

void ArchiveManager::AddAssetBundle(const std::string& archive, const Ref<ZipArchive>& opened) {
  Ref<AssetBundleWapper>& wrapper = archives[archive];
  if (!wrapper) {
    wrapper = MakeRef<AssetBundleWapper>();
  }
  // A Load may have added the same archive while LoadArchive waited for its next frame. The
  // archive that came first stays, and the second one is let go.
  if (!wrapper->AssetBundle) {
    wrapper->AssetBundle = opened;
  }
  wrapper->Use();
}

std::optional<Asset> ArchiveManager::TakeFromArchive(const std::string& archive,
                                                     const std::string& name, bool isAtlas) {
  const auto found = archives.find(archive);
  if (found == archives.end()) {
    return std::nullopt;
  }
  // Decoding a template can lead through the resolver to Borrow and Load, which may add to
  // archives. The iterator found survives that, because insertion into a std::map leaves iterators
  // valid.
  Resolver resolver(*this);
  return isAtlas ? found->second->LoadTextureFormAtlas(name, resolver)
                 : found->second->LoadAsset(name, resolver);
}

void ArchiveManager::UnloadAsset(const std::string& path, bool isForceUnload) {
  if (path.empty()) {
    KwDebug::Log("路径不存在");
    return;
  }
  std::optional<Needs> needs = FindNeeds(path, Operation::Unload);
  if (!needs) {
    return;
  }
  // The keys are taken as they stand, so the shared archive that holds a packed item stays.
  needs->dependencies.push_back(needs->main);
  // A key with no loaded archive is passed over.
  for (const std::string& key : needs->dependencies) {
    if (const auto found = archives.find(key); found != archives.end()) {
      isForceUnload ? found->second->Unload() : found->second->Unuse();
    }
  }
  // Entries are erased only after the loop. The sweep covers the whole map, and an entry with a
  // count of 1 or more stays.
  std::erase_if(archives, [](const auto& entry) { return entry.second->Counter < 1; });
}

void ArchiveManager::UnloadAllAsset() {
  // The map is emptied first, so anything that looks into it during an unload finds no archive
  // that is about to close.
  for (const auto& [key, wrapper] : std::exchange(archives, {})) {
    wrapper->Unload();
  }
}

// --- Loading at once ---

Asset ArchiveManager::Load(const std::string& path) {
  const std::optional<Needs> needs = FindNeeds(path, Operation::Load);
  if (!needs) {
    return {};
  }
  // The dependencies are opened before the main archive is decoded, so that Borrow finds them when
  // the template asks for its pictures and clips. Each call adds a use to each of these archives,
  // even when they are all open already.
  for (const std::string& key : needs->dependencies) {
    LoadAssetBundle(ArchiveOf(key));
  }
  LoadAssetBundle(ArchiveOf(needs->main));
  return LoadFormAssetBundle(path, needs->main);
}

// The template's own load has counted the archives that it depends on, so this counts no more.
Asset ArchiveManager::Borrow(const std::string& path) {
  const std::optional<Needs> needs = FindNeeds(path, Operation::Load);
  if (needs && archives.contains(ArchiveOf(needs->main))) {
    return LoadFormAssetBundle(path, needs->main);
  }
  // A known path whose archive is not open gets a full Load, which does count. An unknown path
  // gives an empty asset.
  return needs ? Load(path) : Asset();
}

std::vector<Asset> ArchiveManager::LoadAll_TestAPI_2020_5_23(const std::string& path) {
  const std::optional<Needs> needs = FindNeeds(path, Operation::Load);
  if (!needs) {
    return {};
  }
  // Only the main archive is opened here. If a template names something in an archive that is not
  // open, Borrow loads it.
  LoadAssetBundle(ArchiveOf(needs->main));
  // None of the kinds of asset has sub-assets.
  const Asset asset = LoadFormAssetBundle(path, needs->main);
  return asset == Asset() ? std::vector<Asset>() : std::vector{asset};
}

// --- Loading over frames ---

int ArchiveManager::AsyncLoad(const std::string& path, Callback<const Asset&> callback) {
  const std::optional<Needs> needs = FindNeeds(path, Operation::Load);
  // For an unknown path nothing is queued and the callback is not called.
  if (!needs) {
    return kUnknownPath;
  }
  const int id = AddTaskGroup(path, *needs, std::move(callback));
  DoNextTask();
  return id;
}

std::vector<int> ArchiveManager::AsyncLoad(std::span<const std::string> assetsPath,
                                           Callback<const AssetsByPath&> onLoadEnd,
                                           Callback<int, int> onLoadProcess) {
  const auto batch = MakeRef<Batch>(std::move(onLoadEnd), std::move(onLoadProcess));
  std::vector<int> ids;
  std::set<std::string> seen;
  for (const std::string& path : assetsPath) {
    // A repeated path is queued once. Batch stores assets by path, so a second entry for it would
    // raise the total to a number that the map could not reach.
    if (!seen.insert(path).second) {
      continue;
    }
    // Unknown paths stay out of the total, so the known ones can still complete the batch. If none
    // is known, the list of ids is empty and onLoadEnd is not called.
    if (const std::optional<Needs> needs = FindNeeds(path, Operation::LoadList)) {
      ++batch->total;
      ids.push_back(AddTaskGroup(path, *needs,
                                 [batch, path](const Asset& asset) { batch->Add(path, asset); }));
    }
  }
  // The queue is started only after the loop, when the total is final. Started earlier, the first
  // asset of three could arrive while the total was still 1 and end the batch too soon.
  DoNextTask();
  return ids;
}

void ArchiveManager::LoadCancel(int taskid) {
  // Only waiting groups are found here, because DoNextTask takes a group off the list when it
  // starts it.
  const auto group = std::ranges::find(allTaskGroupList, taskid, &LoaderTaskGroup::Id);
  if (group != allTaskGroupList.end()) {
    (*group)->Stop();
    allTaskGroupList.erase(group);
  }
}

void ArchiveManager::LoadCancelAll() {
  for (const Ref<LoaderTaskGroup>& group : std::exchange(allTaskGroupList, {})) {
    group->Stop();
  }
}

int ArchiveManager::AddTaskGroup(const std::string& path, const Needs& needs,
                                 Callback<const Asset&> callback) {
  const LoaderTaskGroup::LoderFunc load(this, &ArchiveManager::AsyncLoadAssetBundle, path);
  const auto group =
      MakeRef<LoaderTaskGroup>(needs.main, needs.dependencies, asyncTaskMaxNum, load);
  group->Id = taskIDCounter++;
  group->OnComplete(std::move(callback));
  // The end of a group starts the next one, which keeps the queue moving.
  group->OnComplete(this, &ArchiveManager::DoNextTask);
  allTaskGroupList.push_back(group);
  return group->Id;
}

void ArchiveManager::DoNextTask() {
  // A finished group stays in curDoTask until another takes its place, so IsComplete and not null
  // tells whether the queue is free.
  if (allTaskGroupList.empty() || (curDoTask && !curDoTask->IsComplete)) {
    return;
  }
  curDoTask = allTaskGroupList.front();
  allTaskGroupList.pop_front();
  KwDebug::LogFormat(">>>>任务组|id:{0} 任务数:{1} - {2}", curDoTask->Id, curDoTask->TaskQueueNum,
                     NameOf(curDoTask->MainAsset));
  curDoTask->DoNextTask();
}

void ArchiveManager::AsyncLoadAssetBundle(const std::string& path, const std::string& key,
                                          bool isLoadObj, LoaderTaskGroup::Report report) {
  IEnumeratorTool::StartRoutine(LoadArchive(path, key, isLoadObj, std::move(report)));
}

// The strings are taken by value, since the routine goes on after its caller has returned.
Routine ArchiveManager::LoadArchive(std::string path, std::string key, bool isLoadObj,
                                    LoaderTaskGroup::Report report) {
  const std::string archive = ArchiveOf(key);
  // Another routine is opening this archive. This one does not wait for it, but reports that and
  // ends.
  if (lockSet.contains(archive)) {
    report(LoadAssetState::IsLoding, {});
    co_return;
  }
  if (!archives.contains(archive)) {
    // The lock spans the wait for the next frame. Without it, a second request in that time would
    // open the same file again.
    lockSet.insert(archive);
    const Ref<ZipArchive> opened = Open(archive);
    // Reading the file and decoding its asset fall into different frames.
    co_await NextFrame();
    // The lock is released before the result is tested, so an archive that failed to open can be
    // tried again.
    lockSet.erase(archive);
    if (!opened) {
      report(LoadAssetState::Fail, {});
      co_return;
    }
    AddAssetBundle(archive, opened);
  }
  // An archive that is loaded only as a dependency reports success with an empty asset.
  report(LoadAssetState::Success, isLoadObj ? LoadFormAssetBundle(path, key) : Asset());
}

}  // namespace KwFramework
