// The names by which windows reach each other: window ids, window messages and layers.
#pragma once

#include "core/namespaces.h"

namespace KwFramework::UI {

// Servers and logs know windows by number, so the order is fixed.
enum class WinEnum {
  // Zero, so a value-initialised id means no window: the preload queue's `shown{}` holds this
  // until PreloadWhileOpen names one. Each entry below is one more than the last, which makes
  // Win_DemoMain 1 and Win_Login 2.
  None,
  Win_DemoMain,
  Win_Login,
  Win_Lobby,
  Win_LobbyMenu,
  Win_Main,
  Win_SignIn,
  Win_Map,
  Win_Battery,
  Win_Exchange,
  Win_Pocket,
  Win_CannonMultiple,
  Win_Popout,
  Win_Message,
  Win_Email,
  Win_Flying,
  Win_HeroInfos,
  Win_Store,
  Win_DiscountStore,
  Win_Task,
  Win_Get,
  Win_BuyItem,
  Win_FuLi,
  Win_FirstCharge,
  Win_Rank,
  Win_Setting,
  Win_RedPocket,
  Win_Pay,
  Win_Shop,
  Win_Vip,
  Win_Relief,
  Win_Novice,
  Win_Help,
  Win_Game,
  Win_RealName,
  Win_Notice,
  Win_SpecialGet,
  Win_PaoBeiLevelUp,
  Win_PlaneIn,
  Win_YiYuanLiBao,
  Win_DayLimitGift,
  Win_RedPocketEx,
  Win_NewUserActivity,
  Win_Kuang,
  Win_Treasure,
  Win_YaoQianShu,
  Win_JuBaoPen,
  Win_TreasureLoot,
  Win_BlindBox,
  Win_RichGame,
  Win_FanLi,
  Win_SpaceWar,
  Win_LeiChong,
  Win_Skin1001,
  Win_Skin,
  Win_DianShiChengJin,
  Win_LuckyChou,
  Win_MoreGame,
  Win_ChargeChou,
  Win_NationalDay,
  Win_Bag,
  Win_JianDing,
  Win_DiamondExchange,
  Win_FirstItemGet,
  Win_ItemInfo,
  Win_PopoutInfo,
  Win_ActivityCard,
  Win_Weapon,
  // Counted on from the entries above, so 68 now. An entry added just before it raises it to 69.
  Win_All,
};

// Zero is testMsg here, so a value-initialised message is not an empty one. UIManager never looks
// at which message it carries: it passes it to the window with that id, or stores it until that
// window is loaded.
enum class WinMsg {
  testMsg,
  ChangeWindow,
  FlyingText4Center2Top,
  Tips,
  DownTips,
  ShowHeroInfos,
  ShowGetItem,
  ExchangeMessage,
  FrenzyCard,
  FreezeCard,
  LockCard,
  ItemInfoMessage,
  ShowPayInfo,
  CunQianBox,
  ShowDiscountInfo,
  OffLineInfo,
  ReliefGold,
  Novice,
  ShowRedPacket,
  ShowVipGetItem,
  ShowFuLi,
  CustomMessage,
  PercentDrops,
  KillDrops,
  GameBossHelp,
  ExchangeFirstRedPacket,
  CloseRealName,
  ZhiSheng,
  SpecialGet,
  QiSheCard,
  CustomExchange,
  CustomSell,
  QuickExchangeGold,
  SpecialPlaneIn,
  CloseDayLimitGift,
  CloseRichGame,
  YaoQianShu,
  JuBaoPen,
  Treasure,
  ShowScore,
  ExchangeMessageAlipay,
  CustomQuestionMsg,
  CustomDelayQuestionMsg,
  FatalMessage,
  ShowFirstItemGet,
  ShowItemInfo,
  ShowJDItemInfo,
  ShowNewerJianDing,
  ExchangeChangePage,
  ExchangeSetAlipay,
  OnGoToMap,
  ShowGetNewWeapon,
  ShowNewMonster,
  ShowKillMonsterInfo,
  ShowActivityCardInfo,
  SetLoadingAction,
  SetMonsterData,
};

}  // namespace KwFramework::UI

namespace KwFramework::Quelm {

using KwFramework::UI::WinEnum;
using KwFramework::UI::WinMsg;

// UIManager::Init gives each layer its scene node. A new layer needs an entry there too, because
// the `at` lookup throws for a missing key. Bottom also holds loaded windows while they wait,
// hidden, for their first showing.
enum class UILayer { Bottom, Center, Top };

}  // namespace KwFramework::Quelm

namespace ZoHotfix {

using KwFramework::Quelm::UILayer;
using KwFramework::UI::WinEnum;
using KwFramework::UI::WinMsg;

}  // namespace ZoHotfix
