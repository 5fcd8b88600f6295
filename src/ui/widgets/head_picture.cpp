/*
 * Shows web pictures on images, with one behaviour per image node and one cache of decoded
 * pictures shared by them all. Show sets the cached picture or the default at once and, on a miss,
 * starts a download; OnArrived caches the result and shows it if its address is still wanted.
 */
#include "ui/widgets/head_picture.h"

#include <map>

#include "core/log.h"
#include "engine/kit/global.h"
#include "engine/web/web.h"
#include "ui/services/pictures.h"

namespace ZoHotfix {
namespace {

constexpr size_t kMostCachedPictures = 256;
constexpr size_t kLargestPictureBytes = 4 << 20;

struct Cache {
  std::map<std::string, Ref<Sprite>> UrlSprites;
};

class HeadPicture : public Behaviour {
 public:
  void Show(const std::string& url) {
    const auto& cache = Global<Cache>().UrlSprites;
    const auto cached = cache.find(url);
    // This must be worked out before `wanted` is overwritten: it tells whether the running
    // download is already for this address, in which case no second one starts.
    const bool isOnItsWay = url == wanted && download && !download.IsDone();
    wanted = url;
    SetPicture(cached != cache.end() ? cached->second : PictureOf("Prefabs/Image/3"));
    if (cached == cache.end() && !url.empty() && !isOnItsWay) {
      download = Web::Get(url, {.maxBytes = kLargestPictureBytes})
                     .OnDone(this, &HeadPicture::OnArrived, url);
    }
  }

 private:
  void OnArrived(const std::string& url, const WebResponse& response) {
    const Ref<Sprite> picture = response.Succeeded() ? Sprite::Decode(response.body) : nullptr;
    if (!picture) {
      Log::Info(response.Succeeded() ? url + " is no picture" : response.error);
      return;
    }
    auto& cache = Global<Cache>().UrlSprites;
    // The whole cache is emptied once it holds 256 pictures, so it never grows beyond that.
    if (cache.size() >= kMostCachedPictures) {
      cache.clear();
    }
    cache.emplace(url, picture);
    // The picture is cached above even if the image has since been given another address; only
    // showing it depends on that.
    if (url == wanted && IsAlive()) {
      SetPicture(picture);
    }
  }

  void SetPicture(Ref<Sprite> picture) { GetNode().Get<Image>()->sprite = std::move(picture); }

  std::string wanted;
  WebRequest download;
};

}  // namespace

void ShowHead(const Ref<Image>& image, const std::string& url) {
  const Node node = image->GetNode();
  const Ref<HeadPicture> head = node.TryGet<HeadPicture>();
  (head ? head : node.Add<HeadPicture>())->Show(url);
}

}  // namespace ZoHotfix
