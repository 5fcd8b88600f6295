// A screen decides which windows are up. A layer is on one screen at a time, and the manager owns
// the layers.
#pragma once

#include <deque>
#include <vector>

#include "shell/manager_base.h"
#include "ui/screens/navigation.h"

namespace KwFramework::ScreenView {

using ::Game::ScreenViewEnum;

class IScreenView : public Shared {
 public:
  // The new screen begins before the old one ends.
  virtual void BeginInit() = 0;
  virtual void BeginExit() = 0;

  ScreenViewEnum Name{};
  bool IsLoad = false;
};

class ScreenViewLayer {
 public:
  explicit ScreenViewLayer(int layerid) : layerid(layerid) {}

  // Throws when the layer has a screen of that name already.
  void RegisterScreen(const Ref<IScreenView>& view);
  Ref<IScreenView> GetScreenView(ScreenViewEnum name) const;
  bool CheckCurrentView(ScreenViewEnum name) const;

  void BeginNavTo(ScreenViewEnum name);
  // Steps through the last ten screens entered.
  void BeginNavBack() { Step(-1); }
  void BeginNavForward() { Step(1); }

  const int layerid;

 private:
  void Step(int direction);
  void Enter(Ref<IScreenView> view);

  OrderedMap<ScreenViewEnum, Ref<IScreenView>> allViews;
  std::deque<Ref<IScreenView>> navViews;
  Ref<IScreenView> currentView;
  int currentViewIndex = -1;
};

class ScreenViewManager : public ManagerBase<ScreenViewManager, ManagerAtrribute, IScreenView> {
 public:
  void Init() override;
  void Start() override { MainLayer->BeginNavTo(ScreenViewEnum::Login); }

  Ref<ScreenViewLayer> AddLayer();

  Ref<ScreenViewLayer> MainLayer;

 private:
  std::vector<Ref<ScreenViewLayer>> screenViewList;
};

}  // namespace KwFramework::ScreenView
