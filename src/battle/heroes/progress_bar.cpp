/*
 * Sets a bar up as full, with HP standing on both sides, so that 250 reads "250 / 250".
 */
#include "battle/heroes/progress_bar.h"

#include "core/text/format.h"
#include "engine/widgets/text.h"
#include "proto/common/records.h"

namespace ZoHotfix {

void ProgressBar::Awake(Node bar, const Monster& monster) {
  ProgressObj = bar;
  bar.Find<Text>("info")->SetText(Format("{0} / {1}", monster.HP, monster.HP));
  guiProgressBar = bar.Get<Slider>();
  guiProgressBar->SetValue(1);
}

void ProgressBar::OnDispose() {
  // The slider's node may be destroyed before this entity is.
  if (guiProgressBar && guiProgressBar->IsAlive()) {
    guiProgressBar->SetValue(0);
  }
}

}  // namespace ZoHotfix
