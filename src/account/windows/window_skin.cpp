/*
 * Shows a fixed table of looks as cards and lets the player equip an owned one or go to where
 * another is had. Opening the window only sends a request; the answer is stored in SkinComponent
 * and then drives every card. Tapping equip changes nothing locally, so the cards change only when
 * another Actor_GetUserSkin arrives.
 */
#include "account/windows/window_skin.h"

#include "account/model/lookup.h"
#include "account/model/skin_component.h"
#include "core/text/date_time.h"
#include "proto/game/weapons.h"

namespace ZoHotfix {
namespace {

constexpr int32_t kDefaultLook = 0;

struct Look {
  int32_t skinId;
  // Where it is to be had.
  WinEnum source;
};

// The default look can have no source because ExpiryOf always gives it a text, which keeps its
// BtnToGet hidden.
constexpr Look kLooks[] = {
    {kDefaultLook, WinEnum::None},
    {1001, WinEnum::Win_Skin1001},
    {1002, WinEnum::Win_LuckyChou},
    {1003, WinEnum::Win_LuckyChou},
};

// An expiry that cannot be parsed counts as not worn, even when the skin is flagged as equipped.
bool IsWorn(const UserSkinData& skin) {
  const std::optional<DateTime> expiry = DateTime::Parse(skin.ExpireTime);
  return skin.IsEquiped && expiry && *expiry > DateTime::Now();
}

// None for a skin that is not owned. Of several entries, the worn skin has its first and any other
// its last.
std::optional<std::string> ExpiryOf(int32_t skinId, bool isInUse) {
  if (skinId == kDefaultLook) {
    return "永久";
  }
  std::optional<std::string> expiry;
  for (const UserSkinData& skin : SkinComponent::Instance()->UserSkins) {
    if (skin.SkinId == skinId && !(expiry && isInUse)) {
      expiry = skin.ExpireTime;
    }
  }
  return expiry;
}

}  // namespace

void Window_Skin::Init() {
  OnSilentTap(BtnClose, &Window_Skin::Close);
  Listen(&Window_Skin::OnGetUserSkinResp);
  for (const Look look : kLooks) {
    const Node card = CardOf(look.skinId);
    OnSilentTap(card.Find<Button>("BtnEquip"),
                [look] { Send(Actor_PlayerSkinEquip{.SkinId = look.skinId}); });
    OnSilentTap(card.Find<Button>("BtnToGet"), [look] { OpenWindow(look.source); });
  }
}

void Window_Skin::Open() {
  AWindow::Open();
  Send(Actor_GetUserSkin{});
}

void Window_Skin::OnGetUserSkinResp(const Actor_GetUserSkin& answer) {
  // Stored before the loop below, since ExpiryOf reads the component's list and not the answer.
  SkinComponent::Instance()->UserSkins = answer.UserSkinDatas;
  const Optional<UserSkinData> worn = FindFirst(answer.UserSkinDatas, &IsWorn, true);
  // With no skin worn, the default look is the one in use, so its card is marked.
  const int32_t currentSkinId = worn ? worn->SkinId : kDefaultLook;

  for (const Look look : kLooks) {
    const bool isInUse = look.skinId == currentSkinId;
    const std::optional<std::string> expiry = ExpiryOf(look.skinId, isInUse);
    const Node card = CardOf(look.skinId);
    card.Find("HasEquip").SetActive(isInUse);
    card.Find("BtnEquip").SetActive(expiry && !isInUse);
    card.Find("BtnToGet").SetActive(!expiry);
    card.Find<Text>("Time")->SetText(expiry ? "有效期：" + *expiry : "");
  }
}

Node Window_Skin::CardOf(int32_t skinId) const {
  // 1001 gives the node "Skin1001", while the default look's node is plain "Skin".
  return SkinTrans.Find(skinId == kDefaultLook ? "Skin" : Format("Skin{0}", skinId));
}

}  // namespace ZoHotfix
