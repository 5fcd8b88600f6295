/*
 * Decodes the bytes of a file into an asset, with the decoder chosen by extension, and turns a
 * path's alias into its usual form.
 */
#include "shell/resources/asset.h"

#include <filesystem>

#include "engine/audio/audio_clip.h"
#include "engine/content/template_reader.h"
#include "engine/draw/sprite.h"
#include "shell/resources/manifest.h"

namespace KwFramework {

namespace {

template <class T>
Ref<T> Checked(Ref<T> decoded, std::string_view fileName) {
  // A decoder's null result becomes an exception that names the file.
  if (!decoded) {
    throw std::runtime_error("cannot decode " + std::string(fileName));
  }
  return decoded;
}

// "runtime/art/icons/coin.png" is the picture "art/icons/coin".
std::string PictureName(const std::filesystem::path& file) {
  std::string name = (file.parent_path() / file.stem()).generic_string();
  // A name that does not start with kRuntime is kept whole, without its extension.
  return name.starts_with(V2::kRuntime) ? name.substr(V2::kRuntime.size()) : name;
}

}  // namespace

Asset DecodeAsset(std::string_view fileName, std::string bytes, AssetResolver& resolver,
                  std::function<std::string()> readAgain) {
  const std::filesystem::path file(fileName);
  const std::string extension = file.extension();
  if (extension == ".xml") {
    return ReadTemplate(bytes, resolver);
  }
  if (extension == ".clips") {
    return ReadClips(bytes);
  }
  if (extension == ".png" || extension == ".jpg") {
    // Only pictures keep readAgain; the other kinds make no use of it.
    return Checked(Sprite::Decode(bytes, PictureName(file), std::move(readAgain)), fileName);
  }
  if (extension == ".ogg" || extension == ".wav") {
    return Checked(AudioClip::Decode(file.stem(), std::move(bytes)), fileName);
  }
  // Any other extension gives text. The comparisons heed case, so .PNG ends here too.
  return MakeRef<TextAsset>(std::move(bytes));
}

std::string CanonicalAssetPath(std::string_view path) {
  constexpr std::string_view kAlias = "Templates/";
  // Templates/Shop becomes Prefabs/Shop, while UI/Templates/Shop stays as it is, because the alias
  // counts only at the start.
  return path.starts_with(kAlias) ? "Prefabs/" + std::string(path.substr(kAlias.size()))
                                  : std::string(path);
}

}  // namespace KwFramework
