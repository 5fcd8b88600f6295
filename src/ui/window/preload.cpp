#include "ui/window/preload.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <vector>

#include "core/components/game.h"
#include "engine/kit/global.h"
#include "engine/scene/behaviour.h"
#include "engine/widgets/image.h"
#include "shell/resources/kw_resources.h"
#include "ui/window/ui_manager.h"

namespace KwFramework::Quelm {

namespace {

// What a frame spends at most, beyond the step that crosses it: a large picture alone takes
// longer.
constexpr std::chrono::milliseconds kBudget{4};

constexpr float kLargePixels = 512 * 512;

struct PictureToDecode {
  Ref<Sprite> sprite;
  float scale;
  // The template's, when its pictures are decoded for a window that may never open.
  std::string mayForget;
};

struct Queue {
  WinEnum shown{};
  // The frame that queues has work enough of its own.
  bool isJustQueued = false;
  Node driver;
  std::deque<std::pair<std::string, Pictures>> templates;
  std::vector<std::string> done;
  std::deque<PictureToDecode> pictures;
  std::map<std::string, std::vector<Ref<Sprite>>> forgettable;
};

Queue& Pending() {
  return Global<Queue>();
}

// The scale at which the image is drawn on a screen of the canvas's size. A node that takes its
// size from its parent has none in a template, and such a one is mostly a background.
float DrawnScale(Node node, const Sprite& sprite) {
  const Vec2 size = node.Size();
  const Vec2 own = sprite.Size();
  if (!(size.x > 0 && size.y > 0 && own.x > 0 && own.y > 0)) {
    return 1;
  }
  return std::max(size.x / own.x, size.y / own.y);
}

// The pictures that take long to decode, such as a background.
bool IsLarge(const Ref<Sprite>& sprite) {
  return sprite && sprite->Size().x * sprite->Size().y >= kLargePixels;
}

// Those of switched-off nodes, such as other tabs, wait until they are shown.
void CollectPictures(Node node, const std::string& path, Pictures which,
                     std::deque<PictureToDecode>& into) {
  if (!node.IsActiveSelf()) {
    return;
  }
  for (const Ref<Behaviour>& behaviour : node.Behaviours()) {
    if (const Ref<Image> image = behaviour.As<Image>();
        image && image->sprite && (which == Pictures::All || IsLarge(image->sprite))) {
      into.push_back({image->sprite, DrawnScale(node, *image->sprite),
                      which == Pictures::Large ? path : std::string()});
    }
  }
  for (const Node child : node.Children()) {
    CollectPictures(child, path, which, into);
  }
}

void Enqueue(const std::string& path, Pictures which) {
  Queue& queue = Pending();
  if (!path.empty() && std::ranges::find(queue.done, path) == queue.done.end() &&
      std::ranges::find(queue.templates, path, &std::pair<std::string, Pictures>::first) ==
          queue.templates.end()) {
    queue.templates.emplace_back(path, which);
  }
}

class Driver : public Behaviour {
  void OnFrame() override {
    Queue& queue = Pending();
    const Ref<AWindow> shown = UIManager::Inst()->GetWindow(queue.shown);
    if (std::exchange(queue.isJustQueued, false) || !shown || !shown->IsOpen()) {
      return;
    }
    if (!PreloadAFrame()) {
      GetNode().Destroy();
    }
  }
};

}  // namespace

void PreloadWhileOpen(WinEnum shown, std::span<const WinEnum> ids, Pictures which) {
  Queue& queue = Pending();
  for (const WinEnum id : ids) {
    if (!UIManager::Inst()->GetWindow(id) && UIManager::Inst()->GetClassData(id)) {
      Enqueue(UIManager::Inst()->PathOf(id), which);
    }
  }
  queue.shown = shown;
  queue.isJustQueued = true;
  if (!queue.driver) {
    queue.driver = Node::Create("Preloader");
    queue.driver.Add<Driver>();
  }
}

void ForgetUnopened(std::span<const WinEnum> ids) {
  Queue& queue = Pending();
  for (const WinEnum id : ids) {
    if (!UIManager::Inst()->GetClassData(id)) {
      continue;
    }
    const std::string& path = UIManager::Inst()->PathOf(id);
    // A window that has opened draws its pictures, and gives them back like any other once it no
    // longer does.
    const bool isOpened = !!UIManager::Inst()->GetWindow(id);
    if (const auto decoded = queue.forgettable.extract(path)) {
      for (const Ref<Sprite>& sprite : decoded.mapped()) {
        sprite->SetKept(false);
        if (!isOpened) {
          sprite->ForgetPictures();
        }
      }
    }
    if (isOpened) {
      continue;
    }
    std::erase_if(queue.pictures,
                  [&](const PictureToDecode& picture) { return picture.mayForget == path; });
    std::erase(queue.done, path);
  }
}

void StopKeeping(WinEnum opened) {
  if (!UIManager::Inst()->GetClassData(opened)) {
    return;
  }
  if (const auto decoded = Pending().forgettable.extract(UIManager::Inst()->PathOf(opened))) {
    for (const Ref<Sprite>& sprite : decoded.mapped()) {
      sprite->SetKept(false);
    }
  }
}

void QueuePreload(std::span<const WinEnum> ids) {
  for (const auto& row : ZoHotfix::HotfixTypes().RowsOf<UIManager::ClassData>()) {
    if (std::ranges::find(ids, static_cast<WinEnum>(row.Attribute.IntTag)) != ids.end()) {
      Enqueue(row.Attribute.ResourcePath, Pictures::All);
    }
  }
}

bool PreloadAFrame() {
  const auto start = std::chrono::steady_clock::now();
  while (PreloadStep()) {
    if (std::chrono::steady_clock::now() - start >= kBudget) {
      return true;
    }
  }
  return false;
}

bool PreloadStep() {
  Queue& queue = Pending();
  if (!queue.pictures.empty()) {
    const PictureToDecode picture = queue.pictures.front();
    queue.pictures.pop_front();
    picture.sprite->PictureFor(picture.scale);
    if (!picture.mayForget.empty()) {
      // Until the window opens or the lobby is left, however long that takes (StopKeeping,
      // ForgetUnopened).
      picture.sprite->SetKept(true);
      queue.forgettable[picture.mayForget].push_back(picture.sprite);
    }
    return true;
  }
  if (queue.templates.empty()) {
    return false;
  }
  const auto [path, which] = std::move(queue.templates.front());
  queue.templates.pop_front();
  queue.done.push_back(path);
  // The cache keeps this load of the template, and with it the pictures, for the window.
  if (const Node prototype = KwResources::Load<Node>(path)) {
    CollectPictures(prototype, path, which, queue.pictures);
  }
  return true;
}

}  // namespace KwFramework::Quelm
