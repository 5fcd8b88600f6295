/*
 * Moves a layer from one screen to another and remembers the way for stepping back and forward.
 * New navigation and history steps both end in Enter, which does the switch. The manager builds
 * the main layer and its screens in Init, which has to run before Start or NavigateTo, as both use
 * MainLayer unchecked.
 */
#include "ui/screens/screen_view.h"

#include "core/log.h"

namespace KwFramework::ScreenView {
namespace {

constexpr size_t kHistoryLength = 10;
// AddLayer numbers a layer by how many exist already, so the layer that Init adds gets this number
// only if none was added before it.
constexpr int kMainLayer = 0;

}  // namespace

void ScreenViewLayer::RegisterScreen(const Ref<IScreenView>& view) {
  allViews.Add(view->Name, view);
}

Ref<IScreenView> ScreenViewLayer::GetScreenView(ScreenViewEnum name) const {
  const Ref<IScreenView>* view = allViews.TryGet(name);
  return view ? *view : nullptr;
}

bool ScreenViewLayer::CheckCurrentView(ScreenViewEnum name) const {
  return currentView && currentView->Name == name;
}

void ScreenViewLayer::BeginNavTo(ScreenViewEnum name) {
  if (CheckCurrentView(name)) {
    KwDebug::LogError(Format("别闹，当前就是{0}", name));
    return;
  }
  const Ref<IScreenView> view = GetScreenView(name);
  if (!view) {
    return;
  }
  Enter(view);
  navViews.push_back(view);
  // The eleventh entry pushes out the first, which leaves ten and puts the index at 9.
  if (navViews.size() > kHistoryLength) {
    navViews.pop_front();
  }
  currentViewIndex = static_cast<int>(navViews.size()) - 1;
}

void ScreenViewLayer::Step(int direction) {
  const int index = currentViewIndex + direction;
  if (index < 0 || index >= std::ssize(navViews)) {
    KwDebug::LogError("别闹，前方没有view");
    return;
  }
  currentViewIndex = index;
  Enter(navViews[index]);
}

// Until both hooks have returned, CheckCurrentView still answers for the old screen. The view is
// taken by value, so it stays alive even if a hook changes the history it came from.
void ScreenViewLayer::Enter(Ref<IScreenView> view) {
  if (layerid == kMainLayer) {
    ZoHotfix::OnScreenChanging().Raise(view->Name);
  }
  view->BeginInit();
  if (currentView) {
    currentView->BeginExit();
  }
  currentView = std::move(view);
}

void ScreenViewManager::Init() {
  if (MainLayer) {
    Log::Error("已经执行过Awake");
    return;
  }
  MainLayer = AddLayer();
  for (const ClassData& row : GetAllClassDatas()) {
    const Ref<IScreenView> view = CreateInstance(row);
    view->Name = static_cast<ScreenViewEnum>(row.Attribute.IntTag);
    MainLayer->RegisterScreen(view);
    KwDebug::Log(Format("创建screen:{0}", view->Name), "green");
  }
}

Ref<ScreenViewLayer> ScreenViewManager::AddLayer() {
  const auto number = static_cast<int>(screenViewList.size());
  return screenViewList.emplace_back(MakeRef<ScreenViewLayer>(number));
}

}  // namespace KwFramework::ScreenView

namespace ZoHotfix {

void NavigateTo(ScreenViewEnum screen) {
  ScreenView::ScreenViewManager::Inst()->MainLayer->BeginNavTo(screen);
}

Signal<ScreenViewEnum>& OnScreenChanging() {
  struct Changing : Signal<ScreenViewEnum> {};
  return Global<Changing>();
}

// False as long as Init has not made the main layer.
bool IsOnScreen(ScreenViewEnum screen) {
  const auto layer = ScreenView::ScreenViewManager::Inst()->MainLayer;
  return layer && layer->CheckCurrentView(screen);
}

}  // namespace ZoHotfix
