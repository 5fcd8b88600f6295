// The daily blind boxes: eight closed boxes, six openings a day, the first of them free and the
// rest bought with pearls. The server decides what each box holds.
#pragma once

#include "account/model/lookup.h"
#include "proto/game/activities.h"
#include "ui/widgets/window.h"

namespace ZoHotfix {

class Window_BlindBox : public AWindow {
 public:
  void Open() override;

 private:
  void Init() override;
  void OnGetBlindBoxData(const Actor_GetBlindBoxData& data);
  void OnGetBlindBoxReward(const Actor_GetBlindBoxReward& reward);
  void ShowStartButton(const Actor_GetBlindBoxData& data);
  void ShowBox(Node box, const BlindBoxData& content);
  void BuyOpening();

  Bound<Button> CloseBtn{this, "CloseBtn"};
  Bound<Image> LuckyImage{this, "Bar"};
  Bound<Text> TodayOpenCountText{this, "TodayOpenCount"};
  Bound<Button> StartBtn{this, "StartBtn"};
  Bound<Node> BlindBoxList{this, "List"};
  Bound<Button> Box1Btn{this, "Box1"};
  Bound<Button> Box2Btn{this, "Box2"};

  Optional<Actor_GetBlindBoxData> ActorBlindBoxData;
};

}  // namespace ZoHotfix
