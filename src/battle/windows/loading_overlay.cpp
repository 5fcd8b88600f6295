/*
 * Shows a loading bar that runs on a timer and measures no real loading. Init picks the channel's
 * title once, and OnLoading fills the bar, hides the overlay and then runs the caller's action.
 */
#include "battle/windows/loading_overlay.h"

#include "account/model/login_helper.h"
#include "battle/field/field_ids.h"

namespace ZoHotfix {
namespace {

constexpr double kSecondsPerPercent = 0.01;
constexpr double kSecondsWhenFull = 0.5;
constexpr int kChannelsPerTitle = 1000;

struct OwnTitle {
  IdRange channels;
  int title;
};
constexpr OwnTitle kOwnTitles[] = {{{1030, 1035}, 12},
                                   {{1036, 1039}, 11},
                                   {{1041, 1045}, 13},
                                   {{1046, 1050}, 14},
                                   {{1051, 1055}, 15}};

}  // namespace

int LoadingOverlay::TitleOfChannel(int channelId) {
  // The ranges are tried first: 1037 gives 11. A channel outside them falls back to its thousands,
  // so 1040 gives 1 and 2050 gives 2.
  for (const auto& [channels, title] : kOwnTitles) {
    if (channels.Contains(channelId)) {
      return title;
    }
  }
  return channelId / kChannelsPerTitle;
}

void LoadingOverlay::Init() {
  Transform().Hide();
  const std::string shown = ToText(TitleOfChannel(LoginHelper::GetChannelId()));
  for (const Node title : Find("TitleList").Children()) {
    // Titles are matched by node name. If none has the number, all of them stay hidden.
    title.SetActive(title.Name() == shown);
  }
}

Routine LoadingOverlay::OnLoading(Action action) {
  Transform().Show();
  // A hundred waits of 0.01 seconds and the final 0.5 add up to about 1.5 seconds at the least.
  for (int percent = 1; percent <= 100; ++percent) {
    bar->SetValue(ShareOf(percent, 100));
    label->SetText(Format("加载资源中...{0}%", percent));
    co_await Seconds(kSecondsPerPercent);
  }
  co_await Seconds(kSecondsWhenFull);
  Transform().Hide();
  action();
}

}  // namespace ZoHotfix
