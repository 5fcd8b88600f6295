/*
 * Publishes the state of a red dot as text on the bus, where each follower picks out its own name
 * and switches its node.
 */
#include "ui/widgets/red_dots.h"

#include "core/bus/bus.h"
#include "core/text/format.h"

namespace ZoHotfix {
namespace {

class RedDot : public Behaviour {
 public:
  explicit RedDot(std::string name) : prefix(std::move(name) + "_") {}

  void OnRedPoint(const std::string& text) {
    // The second test keeps longer names apart: the dot "mail" takes "mail_1" but not
    // "mail_box_1", which also starts with "mail_".
    if (text.starts_with(prefix) && text.find('_', prefix.size()) == std::string::npos) {
      GetNode().SetActive(ParseInt(text.substr(prefix.size())) == 1);
    }
  }

 private:
  std::string prefix;
};

}  // namespace

void SetRedDot(std::string_view name, bool shown) {
  Publish(Msg::RedPoint, Format("{0}_{1}", name, shown ? 1 : 0));
}

void FollowRedDot(std::string name, Node holder) {
  const Ref<RedDot> dot = holder.Find("TipsNotice").Add<RedDot>(std::move(name));
  Listen(Msg::RedPoint, dot.Get(), &RedDot::OnRedPoint);
}

}  // namespace ZoHotfix
