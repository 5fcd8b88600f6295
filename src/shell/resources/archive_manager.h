// What both versions of the resource manager share: the art roots, the counted archives and the
// queue of asynchronous requests. A version adds only the way in which it reads its manifest.
#pragma once

#include <deque>
#include <optional>
#include <set>

#include "engine/routine/routine.h"
#include "shell/resources/loader_task_group.h"
#include "shell/resources/res_mgr.h"

namespace KwFramework {

class ZipArchive;

class ArchiveManager : public IResMgr {
 public:
  void Init(const std::string& path, Action onInitEnd,
            Callback<const std::string&> onError) override;
  void InitNow(const std::string& path) override;
  const std::map<std::string, Ref<AssetBundleWapper>>& AssetbundleMap() const override {
    return archives;
  }

  void UnloadAsset(const std::string& path, bool isForceUnload) override;
  void UnloadAllAsset() override;
  Asset Load(const std::string& path) override;
  std::vector<Asset> LoadAll_TestAPI_2020_5_23(const std::string& path) override;
  int AsyncLoad(const std::string& path, Callback<const Asset&> callback) override;
  std::vector<int> AsyncLoad(std::span<const std::string> assetsPath,
                             Callback<const AssetsByPath&> onLoadEnd,
                             Callback<int, int> onLoadProcess) override;
  void LoadCancel(int taskid) override;
  void LoadCancelAll() override;

  // In the art root if the file is there, and otherwise in the packaged folder.
  std::string FindAsset(const std::string& res) const;

 protected:
  // What a path needs, by the manifest's keys.
  struct Needs {
    std::vector<std::string> dependencies;
    std::string main;
  };

  // The versions complain of an unknown path in different operations.
  enum class Operation { Load, LoadList, Unload };

  explicit ArchiveManager(int asyncTaskMaxNum) : asyncTaskMaxNum(asyncTaskMaxNum) {}

  // Throws when the text is no manifest or names a file outside the art roots.
  virtual void ReadManifest(std::string_view text) = 0;
  virtual std::optional<Needs> FindNeeds(const std::string& path, Operation operation) const = 0;
  // The key of the archive that holds an item.
  virtual std::string ArchiveOf(const std::string& key) const { return key; }
  virtual std::string NameOf(const std::string& key) const { return key; }
  // The asset of the item `key`, asked for as `path`, from its archive, which is already loaded.
  virtual Asset LoadFormAssetBundle(const std::string& path, const std::string& key) = 0;

  // Nothing when the archive is not loaded.
  std::optional<Asset> TakeFromArchive(const std::string& archive, const std::string& name,
                                       bool isAtlas);

 private:
  class Resolver;

  // Returns where the manifest is.
  std::string MoveTo(const std::string& path);
  Routine LoadManifest(std::string file, Action onLoaded, Callback<const std::string&> onError);

  Ref<ZipArchive> Open(const std::string& archive) const;
  void LoadAssetBundle(const std::string& archive);
  void AddAssetBundle(const std::string& archive, const Ref<ZipArchive>& opened);
  Asset Borrow(const std::string& path);

  int AddTaskGroup(const std::string& path, const Needs& needs, Callback<const Asset&> callback);
  void DoNextTask();
  void AsyncLoadAssetBundle(const std::string& path, const std::string& key, bool isLoadObj,
                            LoaderTaskGroup::Report report);
  Routine LoadArchive(std::string path, std::string key, bool isLoadObj,
                      LoaderTaskGroup::Report report);

  const int asyncTaskMaxNum;
  std::string artRootPath;
  std::string secArtRootPath;
  std::map<std::string, Ref<AssetBundleWapper>> archives;
  // The archives that a routine is opening.
  std::set<std::string> lockSet;
  int taskIDCounter = 0;
  std::deque<Ref<LoaderTaskGroup>> allTaskGroupList;
  Ref<LoaderTaskGroup> curDoTask;
};

}  // namespace KwFramework
