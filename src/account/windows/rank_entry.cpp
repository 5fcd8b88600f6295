#include "account/windows/rank_entry.h"

#include "proto/common/records.h"
#include "ui/widgets/head_picture.h"

namespace ZoHotfix {

void ShowPlace(Node line, int place) {
  constexpr int kMedals = 3;
  const bool hasMedal = place >= 1 && place <= kMedals;
  ShowPicture(line.Find<Image>("Seat"),
              hasMedal ? PictureOf(Format("Templates/Rank/{0}", place)) : nullptr);
  line.Find<Text>("Seat/Text")->SetText(hasMedal ? "" : ToText(place));
}

void ShowRanked(Node line, const RankData& entry, int64_t shortFrom) {
  line.Find<Text>("Name")->SetText(entry.UserName);
  line.Find<Text>("Text")->SetText(FixedWan(entry.CurrencyAmount, 2, shortFrom));
  ShowHead(line.Find<Image>("HeadImage"), entry.Photo);
}

}  // namespace ZoHotfix
