// What a load gives. The type argument names the kind of asset: `Load<Node>` gives a template's
// prototype, and `Load<Sprite>`, `Load<AudioClip>`, `Load<ClipSet>` and `Load<TextAsset>` a Ref.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "core/namespaces.h"
#include "engine/scene/node.h"

namespace Engine {
class AssetResolver;
class AudioClip;
struct ClipSet;
class Sprite;
}  // namespace Engine

namespace KwFramework {

struct TextAsset {
  std::string text;
};

// The first alternative stands for no asset.
using Asset =
    std::variant<std::monostate, Node, Ref<Sprite>, Ref<AudioClip>, Ref<ClipSet>, Ref<TextAsset>>;

template <class T>
using Loaded = std::conditional_t<std::is_same_v<T, Node>, Node, Ref<T>>;

// Empty when the asset is of another kind.
template <class T>
Loaded<T> AssetAs(const Asset& asset) {
  const auto* loaded = std::get_if<Loaded<T>>(&asset);
  return loaded ? *loaded : Loaded<T>();
}

// The file's extension tells the kind. `resolver` supplies what the asset refers to. Throws when
// the bytes are not of that kind. Given `readAgain`, a picture holds none of its file's bytes and
// reads them again from there.
Asset DecodeAsset(std::string_view fileName, std::string bytes, AssetResolver& resolver,
                  std::function<std::string()> readAgain = {});

// "Templates/" and "Prefabs/" are one tree, which archives know as "Prefabs/".
std::string CanonicalAssetPath(std::string_view path);

}  // namespace KwFramework
