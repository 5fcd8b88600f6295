#include "shell/resources/loader_task_group.h"

#include <algorithm>

namespace KwFramework {

LoaderTaskGroup::LoaderTaskGroup(std::string mainAsset,
                                 const std::vector<std::string>& dependencies, int asyncTaskMaxNum,
                                 LoderFunc loadAssetAction)
    : MainAsset(std::move(mainAsset)),
      loadAssetAction(std::move(loadAssetAction)),
      asyncTaskMaxNum(asyncTaskMaxNum) {
  for (const std::string& key : dependencies) {
    if (key != MainAsset && std::ranges::find(taskList, key) == taskList.end()) {
      taskList.push_back(key);
    }
  }
  taskList.push_back(MainAsset);
  TaskQueueNum = taskList.size();
}

void LoaderTaskGroup::DoNextTask() {
  while (!isStop && !taskList.empty() && curDoTaskNum < asyncTaskMaxNum) {
    const std::string key = taskList.front();
    const bool isMain = key == MainAsset;
    if (isMain && objectsMap.size() + 1 != TaskQueueNum) {
      return;
    }
    taskList.pop_front();
    ++curDoTaskNum;
    loadAssetAction(key, isMain, {this, &LoaderTaskGroup::OnReport, key});
  }
}

void LoaderTaskGroup::OnReport(const std::string& key, LoadAssetState state, const Asset& asset) {
  --curDoTaskNum;
  if (state != LoadAssetState::IsLoding) {
    OnTaskComplete(key, asset);
    return;
  }
  // Near the end, to give the other task time, but always ahead of the main archive.
  constexpr ptrdiff_t kTasksBehind = 2;
  taskList.insert(taskList.end() - std::min(kTasksBehind, std::ssize(taskList)), key);
}

void LoaderTaskGroup::OnTaskComplete(const std::string& key, const Asset& asset) {
  objectsMap[key] = asset;
  if (isStop) {
    return;
  }
  if (objectsMap.size() != TaskQueueNum) {
    DoNextTask();
    return;
  }
  IsComplete = true;
  OnComplete.Raise(objectsMap[MainAsset]);
}

}  // namespace KwFramework
