// The board of the treasure cave: its title, counters and menus, and the panels that play it.
#pragma once

#include "ui/widgets/window.h"

namespace ZoHotfix {

class AutoDigger;
class BoardExit;
class BoardGrid;

class MiningBoard : public AWindow {
 public:
  void RegisterActions() override;

  void OnLobbyOpened();

 private:
  void Init() override;
  void WireMenus();
  void OnViewChange(const std::string& view);
  void OnGoToMap(const std::string& mapId);
  void OnNewMiningGameData(const Actor_NewMiningGameData& board);
  void ShowTitle();
  void ShowAdventurePoints();

  Bound<Button> GameBagButton{this, "Menus/BagButton"};
  Bound<Node> menuList{this, "Menus/List"};
  Bound<Text> mapName{this, "Panel/MapName"};
  Bound<Node> TitleTrans{this, "Panel/Title"};
  Bound<Text> GameAdventurePointText{this, "Panel/AdventurePoint/Num"};
  Bound<Button> GameAdventurePointButton{this, "Panel/AdventurePoint/Button"};

  Ref<BoardGrid> grid;
  Ref<BoardExit> exit;
  Ref<AutoDigger> digger;
};

}  // namespace ZoHotfix
