// One asynchronous request: it opens an asset's archives several at a time, the main one last.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/kit/signal.h"
#include "shell/resources/asset.h"

namespace KwFramework {

// `IsLoding`: another task is opening the same archive, so this one should try again.
enum class LoadAssetState { Success, Fail, IsLoding };

class LoaderTaskGroup : public Shared {
 public:
  using Report = Callback<LoadAssetState, const Asset&>;
  // Takes the archive's key and whether its asset is wanted. It reports later, never at once.
  using LoderFunc = Callback<const std::string&, bool, Report>;

  // A key that `dependencies` repeats counts once.
  LoaderTaskGroup(std::string mainAsset, const std::vector<std::string>& dependencies,
                  int asyncTaskMaxNum, LoderFunc loadAssetAction);

  void DoNextTask();
  void Stop() { isStop = true; }

  // Raised once, with the main archive's asset, which is none if that archive failed.
  Signal<const Asset&> OnComplete;

  const std::string MainAsset;
  int Id = 0;
  bool IsComplete = false;
  size_t TaskQueueNum = 0;

 private:
  void OnReport(const std::string& key, LoadAssetState state, const Asset& asset);
  void OnTaskComplete(const std::string& key, const Asset& asset);

  std::deque<std::string> taskList;
  std::map<std::string, Asset> objectsMap;
  LoderFunc loadAssetAction;
  int asyncTaskMaxNum;
  int curDoTaskNum = 0;
  bool isStop = false;
};

}  // namespace KwFramework
