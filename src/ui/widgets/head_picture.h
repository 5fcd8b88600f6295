// Players' pictures, fetched by address.
#pragma once

#include <string>

#include "core/namespaces.h"
#include "engine/widgets/image.h"

namespace ZoHotfix {

// Shows the default head until the picture has arrived, and for good when the address is empty or
// the download fails. A picture that arrives after the image was given another address is dropped.
void ShowHead(const Ref<Image>& image, const std::string& url);

}  // namespace ZoHotfix
