// The pictures of items, frames and badges. Each is the image on the root of a small template.
#pragma once

#include <string_view>

#include "core/namespaces.h"
#include "engine/widgets/image.h"

namespace ZoHotfix {

// PictureOf("Prefabs/Weapon/100"). Empty when there is no such template.
Ref<Sprite> PictureOf(std::string_view templatePath);
// A question mark for an item that this client has no picture of.
Ref<Sprite> ItemPicture(int64_t itemId);

// Fits the picture into the image's rectangle. Without a picture the image shows nothing.
void ShowPicture(const Ref<Image>& image, Ref<Sprite> picture);
void ShowItemIcon(const Ref<Image>& image, int64_t itemId);
void ShowQualityFrame(const Ref<Image>& image, int quality);

}  // namespace ZoHotfix
