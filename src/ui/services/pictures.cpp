/*
 * Finds item icons and quality frames by number and puts them on images. The pictures are stored
 * in templates, of which only the sprite is used.
 */
#include "ui/services/pictures.h"

#include "core/text/format.h"
#include "shell/resources/kw_resources.h"

namespace ZoHotfix {
namespace {

constexpr int kLowestQuality = 1;
constexpr int kHighestQuality = 7;

}  // namespace

Ref<Sprite> PictureOf(std::string_view templatePath) {
  const Node stored = KwResources::Load<Node>(templatePath);
  const Ref<Image> image = stored ? stored.TryGet<Image>() : nullptr;
  return image ? image->sprite : nullptr;
}

Ref<Sprite> ItemPicture(int64_t itemId) {
  const Ref<Sprite> picture = PictureOf(Format("Prefabs/Items/{0}", itemId));
  return picture ? picture : KwResources::Load<Sprite>("Art/icons/help");
}

void ShowPicture(const Ref<Image>& image, Ref<Sprite> picture) {
  // This has to come before the move below, which takes the picture away. Without a picture the
  // image is hidden.
  image->SetEnabled(static_cast<bool>(picture));
  image->sprite = std::move(picture);
  image->keepsAspect = true;
}

void ShowItemIcon(const Ref<Image>& image, int64_t itemId) {
  ShowPicture(image, ItemPicture(itemId));
}

void ShowQualityFrame(const Ref<Image>& image, int quality) {
  // Quality 0 gets the frame of 1, and 9 that of 7.
  quality = std::clamp(quality, kLowestQuality, kHighestQuality);
  ShowPicture(image, PictureOf(Format("Prefabs/Quality/{0}", quality)));
}

}  // namespace ZoHotfix
