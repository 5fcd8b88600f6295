/*
 * Turns clip elements into the named clips of a ClipSet. ReadClips takes a whole document and
 * hands each child of its root to ReadClip, which the template reader also calls for clips inside
 * a model. Each child of a clip becomes one channel: its tag names the property, and its keys are
 * split at semicolons and parsed in turn.
 */
#include "engine/content/clip_reader.h"

#include <fmt/format.h>

#include "engine/content/template_reader.h"

namespace Engine {
namespace {

constexpr Named<ClipProperty> kProperties[] = {
    {"position", ClipProperty::Position}, {"rotation", ClipProperty::Rotation},
    {"scale", ClipProperty::Scale},       {"opacity", ClipProperty::Opacity},
    {"tint", ClipProperty::Tint},         {"visible", ClipProperty::Visible},
};

bool ParseKeyValue(std::string_view text, ClipProperty property, ClipValue& value) {
  if (property == ClipProperty::Tint) {
    Color color;
    const std::vector<std::string_view> words = SplitText(text);
    const bool valid = words.size() == 1 && ParseValue(words.front(), color);
    value = {color.r, color.g, color.b, color.a};
    return valid;
  }
  Vec2 pair;
  const bool valid = ParseValue(text, pair);
  value = {pair.x, pair.y};
  return valid;
}

// "time: value", and optionally the ease that leads there.
bool ParseKey(std::string_view text, ClipProperty property, Keyframe& key) {
  // For "0.5: 10 20", the time is 0.5 and the value text is "10 20". The words are views into
  // `text`, so their addresses mark where the value starts and where a closing ease cuts it off.
  // Without one, the key keeps the ease it came with.
  const std::vector<std::string_view> words = SplitText(text, " :");
  if (words.size() < 2 || !ParseValue(words.front(), key.time)) {
    return false;
  }
  const std::optional<Ease> ease = ParseEase(words.back());
  key.ease = ease.value_or(key.ease);
  const char* end = ease ? words.back().data() : text.data() + text.size();
  return ParseKeyValue({words[1].data(), end}, property, key.value);
}

ClipChannel ReadChannel(XmlElement& element) {
  const ClipProperty* property = FindNamed(kProperties, element.Tag());
  if (!property) {
    element.Fail(fmt::format("a clip cannot drive <{}>", element.Tag()));
  }
  ClipChannel channel{.path = element.Get("path", std::string()), .property = *property};
  // Each key starts as a copy of this one, so the channel's ease has to be read before the keys.
  Keyframe plain;
  element.ReadWith("ease", [&](std::string_view name) {
    plain.ease = ParseEase(name).value_or(plain.ease);
    return ParseEase(name).has_value();
  });
  element.ReadWith("keys", [&](std::string_view keys) {
    return std::ranges::all_of(SplitText(keys, ";"), [&](std::string_view key) {
      return ParseKey(key, *property, channel.keys.emplace_back(plain));
    });
  });
  // ReadClip takes the last key as the channel's end, which needs at least one key and ascending
  // times. Two keys may share a time.
  if (channel.keys.empty() || !std::ranges::is_sorted(channel.keys, {}, &Keyframe::time)) {
    element.Fail("a channel needs 'keys', in order of time");
  }
  return channel;
}

}  // namespace

void ReadClip(XmlElement& element, ClipSet& set) {
  std::string name;
  if (element.Tag() != "clip" || !element.Read("name", name)) {
    element.Fail("a <clip> with a name belongs here");
  }
  Clip clip;
  element.ForEachChild([&](XmlElement& child) {
    clip.channels.push_back(ReadChannel(child));
    clip.seconds = std::max(clip.seconds, clip.channels.back().keys.back().time);
  });
  // Read after the channels, so that a given length replaces the one found from the latest key, be
  // it longer or shorter.
  element.Read("seconds", clip.seconds);
  set.clips[name] = std::move(clip);
}

Ref<ClipSet> ReadClips(std::string_view xml) {
  const Ref<ClipSet> set = MakeRef<ClipSet>();
  XmlElement::ReadDocument(xml, [&](XmlElement& root) {
    root.ForEachChild([&](XmlElement& child) { ReadClip(child, *set); });
  });
  return set;
}

}  // namespace Engine
