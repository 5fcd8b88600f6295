/*
 * Keeps the windows by id and takes each from creation through loading, showing and closing to
 * unloading. Both ways of loading end in FinishLoading, which parks the window hidden under Bottom
 * and delivers the messages that came before it existed. Showing then moves it to its layer. Init
 * must run before the first load, since parking needs the layer nodes.
 */
#include "ui/window/ui_manager.h"

#include "core/log.h"
#include "ui/window/preload.h"

namespace KwFramework::Quelm {

void UIManager::Init() {
  layerRoots = {{UILayer::Bottom, Node::FindInScene("UIRoot/Bottom")},
                {UILayer::Center, Node::FindInScene("UIRoot/Center")},
                {UILayer::Top, Node::FindInScene("UIRoot/Top")}};
}

Ref<AWindow> UIManager::CreateWindow(WinEnum id) const {
  if (!GetClassData(id)) {
    Log::Error("未注册窗口，无法加载:{0}", id);
    return nullptr;
  }
  const Ref<AWindow> window = CreateInstance(id);
  // Runs before the template is loaded, so the window's bound fields are still empty at this
  // point.
  window->RegisterActions();
  return window;
}

Ref<AWindow> UIManager::GetWindow(WinEnum id) const {
  const Ref<AWindow>* window = windowMap.TryGet(id);
  return window ? *window : nullptr;
}

Ref<AWindow> UIManager::GetOrReport(WinEnum id) const {
  const Ref<AWindow> window = GetWindow(id);
  if (!window) {
    Log::Error("不存在UI：{0}", id);
  }
  return window;
}

// The id must have a registered class, as the lookup's result is used unchecked; callers test
// GetClassData or create the window first.
const std::string& UIManager::PathOf(WinEnum id) const {
  return GetClassData(id)->Attribute.ResourcePath;
}

void UIManager::LoadWindow(WinEnum id) {
  if (const Ref<AWindow> held = GetWindow(id)) {
    if (held->IsLoad()) {
      KwDebug::Log(Format("已经加载过并未卸载{0}", id), "red");
    }
    return;
  }
  const Ref<AWindow> window = CreateWindow(id);
  if (!window) {
    KwDebug::Log(Format("不存在UI:{0}", id), "red");
    return;
  }
  // Entered before loading because FinishLoading finds the window by its id.
  windowMap.Add(id, window);
  window->Load(PathOf(id));
  FinishLoading(id);
}

void UIManager::LoadWindows(std::span<const WinEnum> ids) {
  for (const WinEnum id : ids) {
    LoadWindow(id);
  }
}

void UIManager::AsyncLoadWindows(std::span<const WinEnum> ids, Callback<int, int> onProgress) {
  const Action countOne = [onProgress, total = static_cast<int>(ids.size()), done = 0]() mutable {
    onProgress(total, ++done);
  };
  for (const WinEnum id : ids) {
    AsyncLoadWindow(id, countOne);
  }
}

void UIManager::AsyncLoadWindow(WinEnum id, const Action& onDone) {
  if (const Ref<AWindow> held = GetWindow(id)) {
    if (held->IsLoad()) {
      Log::Error("已经加载过并未卸载{0}", id);
      onDone();
    }
    return;
  }
  const Ref<AWindow> window = CreateWindow(id);
  if (!window) {
    Log::Error("不存在UI:{0}", id);
    onDone();
    return;
  }
  windowMap.Add(id, window);
  window->AsyncLoad(PathOf(id), {this, [this, id, onDone] {
                                   FinishLoading(id);
                                   onDone();
                                 }});
}

void UIManager::FinishLoading(WinEnum id) {
  const Ref<AWindow> window = GetWindow(id);
  // The template was missing. Dropping the entry makes GetWindow empty again, so a later load can
  // retry, and messages already waiting stay queued.
  if (!window->IsLoad()) {
    windowMap.Remove(id);
    return;
  }
  window->Transform().Hide();
  window->Transform().SetParent(layerRoots.at(UILayer::Bottom));
  PushCaheData(id);
}

void UIManager::PushCaheData(WinEnum id) {
  // Taken out of the map before delivery, so a handler that queues a message for another absent
  // window does not disturb this loop. Messages arrive in the order they were sent.
  const auto waiting = uiDataCacheMap.extract(id);
  if (!waiting) {
    return;
  }
  for (const UIMessageData& message : waiting.mapped()) {
    SendMessage(id, message);
    KwDebug::LogFormat("push cache data {0}", id);
  }
  KwDebug::LogFormat("推送数据：{0} ,{1}条", id, waiting.mapped().size());
}

void UIManager::ShowWindow(WinEnum id, UILayer layer) {
  const Ref<AWindow> window = GetWindow(id);
  if (!window) {
    Log::Error("未加载UI：{0}", id);
    return;
  }
  // A window open on Center and asked for on Top stays on Center, and is not brought forward
  // either.
  if (window->IsLoad() && !window->IsOpen()) {
    window->Transform().SetParent(layerRoots.at(layer));
    window->Transform().BringToFront();
    window->Open();
    StopKeeping(id);
  }
}

void UIManager::CloseWindow(WinEnum id) {
  if (const Ref<AWindow> window = GetOrReport(id); window && window->IsOpen()) {
    window->Close();
  }
}

void UIManager::CloseAllWindowsBut(WinEnum kept) {
  // Walks a copy, so a Close that loads or unloads another window does not change the map under
  // the loop.
  for (const auto& [id, window] : OrderedMap(windowMap)) {
    if (id != kept && window->IsOpen()) {
      Guarded([&] { window->Close(); });
    }
  }
}

void UIManager::SendMessage(WinEnum id, UIMessageData message) {
  if (const Ref<AWindow> window = GetWindow(id)) {
    window->SendMessage(message);
  } else {
    uiDataCacheMap[id].push_back(std::move(message));
  }
}

void UIManager::UnLoadWindow(WinEnum id) {
  if (const Ref<AWindow> window = GetOrReport(id)) {
    if (window->IsLoad()) {
      // Called for hidden windows as well, so an override of Close must cope with a window that is
      // not open.
      window->Close();
      window->Destroy();
    }
    windowMap.Remove(id);
  }
}

void UIManager::UnLoadWindows(std::span<const WinEnum> ids) {
  for (const WinEnum id : ids) {
    UnLoadWindow(id);
  }
}

void UIManager::UnLoadALLWindows() {
  // Each round takes the first entry afresh, because unloading removes it from the map.
  while (!windowMap.IsEmpty()) {
    UnLoadWindow(windowMap.First().first);
  }
  // Drops messages for windows that were never loaded, which a later load would otherwise deliver.
  uiDataCacheMap.clear();
}

}  // namespace KwFramework::Quelm
