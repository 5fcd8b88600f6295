// Owns every window from its loading to its unloading. Features go through open.h.
#pragma once

#include <map>
#include <span>
#include <vector>

#include "shell/manager_base.h"
#include "ui/window/a_window.h"

namespace KwFramework::Quelm {

struct UIAttribute : ManagerAtrribute {
  UIAttribute(WinEnum id, std::string path) : ManagerAtrribute(id), ResourcePath(std::move(path)) {}

  std::string ResourcePath;
};

class UIManager : public ManagerBase<UIManager, UIAttribute, AWindow> {
 public:
  void Init() override;

  // Not loaded. Empty when the id has no class.
  Ref<AWindow> CreateWindow(WinEnum id) const;
  // Empty unless it has been loaded.
  Ref<AWindow> GetWindow(WinEnum id) const;

  // Leaves the window hidden under Bottom and hands it the messages that have waited for it.
  void LoadWindow(WinEnum id);
  void LoadWindows(std::span<const WinEnum> ids);
  // `onProgress` is told how many there are and how many are done.
  void AsyncLoadWindows(std::span<const WinEnum> ids, Callback<int, int> onProgress);

  // Opens a loaded window above the others of the layer. An open one stays as it is.
  void ShowWindow(WinEnum id, UILayer layer);
  void CloseWindow(WinEnum id);
  void CloseAllWindowsBut(WinEnum kept);
  void SendMessage(WinEnum id, UIMessageData message);

  const std::string& PathOf(WinEnum id) const;

  void UnLoadWindow(WinEnum id);
  void UnLoadWindows(std::span<const WinEnum> ids);
  void UnLoadALLWindows();

 private:
  void AsyncLoadWindow(WinEnum id, const Action& onDone);
  void FinishLoading(WinEnum id);
  void PushCaheData(WinEnum id);
  Ref<AWindow> GetOrReport(WinEnum id) const;

  OrderedMap<WinEnum, Ref<AWindow>> windowMap;
  std::map<WinEnum, std::vector<UIMessageData>> uiDataCacheMap;
  std::map<UILayer, Node> layerRoots;
};

}  // namespace KwFramework::Quelm

namespace ZoHotfix {

using KwFramework::Quelm::UIManager;

// A row of a folder's window table.
template <std::derived_from<AWindow> Window>
void RegisterWindow(TypeTable& types, WinEnum id, std::string templatePath) {
  UIManager::Register<Window>(types, {id, std::move(templatePath)});
}

}  // namespace ZoHotfix
