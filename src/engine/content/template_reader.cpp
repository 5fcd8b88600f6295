/*
 * Builds a tree of nodes from XML. ReadTemplate makes a prototype root and ReadNode fills it,
 * calling itself for child elements. Each element gets its placement and visibility first, then an
 * image or text, then its children, and only then its widget, layout, collider and animator, as
 * some of these look at the children. The tag picks an entry of kKinds, while attributes can add
 * an image, layout, collider or animator to other tags too. Pictures and shared clips come from
 * the AssetResolver passed down.
 */
#include "engine/content/template_reader.h"

#include <fmt/format.h>

#include "engine/content/clip_reader.h"
#include "engine/motion/animator.h"
#include "engine/physics/circle_collider.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/list_view.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"

namespace Engine {
namespace {

constexpr Named<Vec2> kPoints[] = {
    {"top-left", {0, 1}},    {"top", {0.5f, 1}},       {"top-right", {1, 1}},
    {"left", {0, 0.5f}},     {"center", {0.5f, 0.5f}}, {"right", {1, 0.5f}},
    {"bottom-left", {0, 0}}, {"bottom", {0.5f, 0}},    {"bottom-right", {1, 0}},
};
// Each entry holds the minimum and maximum anchors as fractions of the parent, with y upwards:
// "fill-top" spans the full width at the height of the top edge.
constexpr Named<Anchors> kStretches[] = {
    {"fill", {{0, 0}, {1, 1}}},         {"fill-x", {{0, 0.5f}, {1, 0.5f}}},
    {"fill-y", {{0.5f, 0}, {0.5f, 1}}}, {"fill-top", {{0, 1}, {1, 1}}},
    {"fill-bottom", {{0, 0}, {1, 0}}},  {"fill-left", {{0, 0}, {0, 1}}},
    {"fill-right", {{1, 0}, {1, 1}}},
};
constexpr Named<Layer> kLayers[] = {
    {"default", Layer::Default}, {"ui", Layer::UI},         {"unit", Layer::Unit},
    {"map", Layer::Map},         {"hidden", Layer::Hidden}, {"background", Layer::Background},
};
constexpr Named<Fill> kFills[] = {
    {"left", Fill::FromLeft}, {"right", Fill::FromRight},     {"bottom", Fill::FromBottom},
    {"top", Fill::FromTop},   {"clockwise", Fill::Clockwise},
};
constexpr Named<Overflow> kOverflows[] = {
    {"spill", Overflow::Spill}, {"wrap", Overflow::Wrap}, {"shrink", Overflow::Shrink}};
constexpr Named<Flow> kFlows[] = {
    {"row", Flow::Row}, {"column", Flow::Column}, {"grid", Flow::Grid}};
constexpr Named<ColliderGroup> kGroups[] = {{"target", ColliderGroup::Target},
                                            {"bullet", ColliderGroup::Bullet}};

// A name such as "top-left", or two fractions.
bool ParsePoint(std::string_view text, Vec2& point) {
  const Vec2* named = FindNamed(kPoints, text);
  point = named ? *named : point;
  return named || ParseValue(text, point);
}

Vec2 ReadPoint(XmlElement& element, const char* name) {
  Vec2 point{0.5f, 0.5f};
  element.ReadWith(name, [&](std::string_view text) { return ParsePoint(text, point); });
  return point;
}

Anchors ReadAnchors(XmlElement& element) {
  // Stretches are tried first because ReadPoint knows only points. A point gives equal minimum and
  // maximum anchors, by which ReadImage tells a pinned node from a stretched one. Without the
  // attribute, the node is pinned to the centre.
  if (const Anchors* stretch = FindNamed(kStretches, element.Get("anchor", std::string()))) {
    return *stretch;
  }
  const Vec2 point = ReadPoint(element, "anchor");
  return {point, point};
}

void ReadPlacement(XmlElement& element, Node node) {
  node.SetPivot(ReadPoint(element, "pivot"));
  node.SetAnchors(ReadAnchors(element));
  node.SetAnchoredPosition(element.Get("at", Vec2()));
  node.SetSizeDelta(element.Get("size", Vec2()));
  node.SetScale(element.Get("scale", Vec2{1, 1}));
  node.SetRotation(element.Get("rotation", 0.0f));
  // Last, so that it overrides the placement that a part came with.
  if (Edges inset; element.Read("inset", inset)) {
    // With insets of 10 left, 20 right and 5 at top and bottom, the node is 30 narrower and 10
    // less high than its parent. At a central pivot its position is (10, 5) + (-30, -10) * 0.5 =
    // (-5, 0). The pivot has to be set by now.
    const Vec2 delta{-inset.left - inset.right, -inset.top - inset.bottom};
    node.SetAnchors({{0, 0}, {1, 1}});
    node.SetSizeDelta(delta);
    node.SetAnchoredPosition(Vec2{inset.left, inset.bottom} + delta * node.Pivot());
  }
}

void ReadVisibility(XmlElement& element, Node node) {
  node.SetActive(element.Get("active", true));
  node.SetOpacity(element.Get("opacity", 1.0f));
  node.SetClipsChildren(element.Get("clip", false));
  if (int order = 0; element.Read("order", order)) {
    node.SetSortOrder(order);
  }
  if (Layer layer{}; element.Read("layer", layer, kLayers)) {
    node.SetLayer(layer);
  }
}

void ReadImage(XmlElement& element, Node node, AssetResolver& assets, bool catchesTouches) {
  const Ref<Image> image = node.Add<Image>();
  image->catchesTouches = element.Get("touch", catchesTouches);
  if (std::string source; element.Read("src", source)) {
    image->sprite = assets.Picture(source);
  }
  const Anchors anchors = node.GetAnchors();
  // The picture's own size is taken only for a node without a "size" that is pinned to a point: a
  // stretched one, an inset one included, is sized by its anchors. ReadPlacement has to run before
  // this, as it would overwrite the size.
  if (image->sprite && !element.Has("size") && anchors.min == anchors.max) {
    image->SetNativeSize();
  }
  // With neither a picture nor a colour, only an <image> shows: it waits for a picture from code.
  const bool shows = element.Has("src") || element.Tag() == "image";
  image->color = element.Get("color", shows ? kWhite : kTransparent);
  element.Read("slice", image->slice);
  element.Read("keepAspect", image->keepsAspect);
  element.Read("additive", image->additive);
  element.Read("fill", image->fill, kFills);
  element.Read("amount", image->fillAmount);
}

void ReadTextStyle(XmlElement& element, TextStyle& style) {
  style.alignment = ReadPoint(element, "align");
  element.Read("font", style.size);
  element.Read("bold", style.bold);
  element.Read("overflow", style.overflow, kOverflows);
  element.Read("lineSpacing", style.lineSpacing);
  element.Read("tags", style.readsTags);
  element.ReadWith("outline", [&](std::string_view text) {
    const std::vector<std::string_view> words = SplitText(text);
    // One word is the width; a second is the colour. No words, or more than two, are refused.
    return (words.size() == 1 || (words.size() == 2 && ParseValue(words[1], style.outlineColor))) &&
           ParseValue(words[0], style.outlineWidth);
  });
  if (std::vector<Color> colors; element.Read("gradient", colors)) {
    if (colors.size() != 2 && colors.size() != 4) {
      element.Fail("a gradient has two colours or four");
    }
    // Two colours are doubled to fill the four places: A and B become A, A, B, B.
    style.gradient = colors.size() == 2 ? Gradient{colors[0], colors[0], colors[1], colors[1]}
                                        : Gradient{colors[0], colors[1], colors[2], colors[3]};
  }
}

void ReadText(XmlElement& element, Node node, AssetResolver& assets) {
  const Ref<Text> text = node.Add<Text>();
  text->SetText(element.Get("text", std::string()));
  element.Read("color", text->color);
  element.Read("touch", text->catchesTouches);
  ReadTextStyle(element, text->style);
  for (const std::string& sprite : element.Get("sprites", std::vector<std::string>())) {
    text->sprites.push_back(assets.Picture(sprite));
  }
  // A layout on the same element reads this attribute as well, there for fitsChildren.
  if (element.Get("fit", false)) {
    node.Add<TextFitter>();
  }
}

void ReadLayout(XmlElement& element, Node node, Flow flow) {
  const Ref<LayoutGroup> group = node.Add<LayoutGroup>();
  group->flow = flow;
  group->alignment = ReadPoint(element, "align");
  element.Read("columns", group->columns);
  element.Read("spacing", group->spacing);
  element.Read("padding", group->padding);
  element.Read("fit", group->fitsChildren);
}

void ReadPressable(XmlElement& element, Pressable& pressable) {
  element.Read("pressedScale", pressable.pressedScale);
  if (!element.Get("interactable", true)) {
    pressable.SetInteractable(false);
  }
}

void ReadButton(XmlElement& element, Node node) {
  ReadPressable(element, *node.Add<Button>());
}

void ReadToggle(XmlElement& element, Node node) {
  const Ref<Toggle> toggle = node.Add<Toggle>();
  ReadPressable(element, *toggle);
  toggle->SetOn(element.Get("on", false));
}

void ReadSlider(XmlElement& element, Node node) {
  const Ref<Slider> slider = node.Add<Slider>();
  element.Read("interactable", slider->interactable);
  slider->SetValue(element.Get("value", 0.0f));
}

void ReadField(XmlElement& element, Node node) {
  const Ref<InputField> field = node.Add<InputField>();
  element.Read("masked", field->masked);
  element.Read("maxLength", field->maxLength);
  field->SetText(element.Get("text", std::string()));
}

void ReadScroll(XmlElement& element, Node node) {
  element.Read("horizontal", node.Add<ScrollView>()->horizontal);
  node.Find("Viewport").Child(0);
}

void ReadList(XmlElement& element, Node node) {
  const Ref<ListView> list = node.Add<ListView>();
  element.Read("horizontal", list->horizontal);
  element.Read("spacing", list->spacing);
  node.Find("Viewport/Content");
  node.Find("ItemTemplate");
}

void ReadCircle(XmlElement& element, Node node) {
  const Ref<CircleCollider> collider = node.Add<CircleCollider>();
  element.Read("radius", collider->radius);
  element.Read("group", collider->group, kGroups);
  element.Read("trigger", collider->isTrigger);
}

void ReadAnimator(XmlElement& element, Node node, AssetResolver& assets, ClipSet own) {
  // Only the element's own clips are checked against the tree, which is complete here since the
  // children have been read. An empty path is not looked up, and shared clips are not checked.
  for (const auto& [name, clip] : own.clips) {
    for (const ClipChannel& channel : clip.channels) {
      if (!channel.path.empty() && !node.TryFind(channel.path)) {
        element.Fail(fmt::format("clip '{}' drives '{}', which is not there", name, channel.path));
      }
    }
  }
  Ref<ClipSet> clips = MakeRef<ClipSet>();
  if (std::string shared; element.Read("clips", shared)) {
    clips = assets.Clips(shared);
  }
  if (!own.clips.empty()) {
    // Insertion keeps the entries that exist, so the element's own clip wins over a shared one of
    // the same name. The merge goes into a new set because the resolver may hand the shared one to
    // other models, as AssetFolder does from its cache.
    own.clips.insert(clips->clips.begin(), clips->clips.end());
    clips = MakeRef<ClipSet>(std::move(own));
  }
  std::string initial;
  // Checked after the merge, so that a shared clip can be named too. Without the attribute, the
  // name stays empty.
  if (element.Read("play", initial) && !clips->clips.contains(initial)) {
    element.Fail(fmt::format("there is no clip '{}' to play", initial));
  }
  node.Add<Animator>(clips, initial, element.Get("loop", true) ? Loop::Forever : Loop::Once);
}

// What a tag brings besides the steps common to all elements. `catchesTouches` makes ReadGraphic
// add an image even without a picture or a colour, and is that image's default for "touch".
struct Kind {
  bool catchesTouches = false;
  // Runs after the children are read, as widgets look for theirs by name.
  void (*readWidget)(XmlElement&, Node) = nullptr;
};

// A tag that is not listed is refused, so entries without a widget count too. Some of those are
// handled by tag elsewhere: image and text in ReadGraphic, row, column and grid through kFlows,
// and model, which gets an animator, in ReadNode.
constexpr Named<Kind> kKinds[] = {
    {"node", {}},
    {"image", {}},
    {"text", {}},
    {"row", {}},
    {"column", {}},
    {"grid", {}},
    {"model", {}},
    {"circle", {false, ReadCircle}},
    {"button", {true, ReadButton}},
    {"toggle", {true, ReadToggle}},
    {"togglegroup", {false, [](XmlElement&, Node node) { node.Add<ToggleGroup>(); }}},
    {"slider", {false, ReadSlider}},
    {"scrollbar", {true, [](XmlElement&, Node node) { node.Add<Scrollbar>(); }}},
    {"field", {true, ReadField}},
    {"scroll", {true, ReadScroll}},
    {"list", {true, ReadList}},
};

void ReadGraphic(XmlElement& element, Node node, AssetResolver& assets, const Kind& kind) {
  // A slider takes touches only where "interactable" says so. An element other than text that
  // catches touches needs an image for it, which stays transparent without a picture or a colour,
  // as for a plain button.
  const bool catchesTouches =
      kind.catchesTouches || (element.Tag() == "slider" && element.Get("interactable", false));
  if (element.Tag() == "text") {
    ReadText(element, node, assets);
  } else if (catchesTouches || element.Tag() == "image" || element.Has("src") ||
             element.Has("color") || element.Has("touch")) {
    ReadImage(element, node, assets, catchesTouches);
  }
}

void ReadNode(XmlElement& element, Node node, AssetResolver& assets) {
  const Kind* kind = FindNamed(kKinds, element.Tag());
  if (!kind) {
    element.Fail(fmt::format("unknown element <{}>", element.Tag()));
  }
  node.SetName(element.Get("name", std::string(element.Tag())));
  ReadPlacement(element, node);
  ReadVisibility(element, node);
  ReadGraphic(element, node, assets, *kind);

  // Clips are gathered while the other children are built and used only afterwards, because their
  // channels may name nodes that stand later in the document.
  ClipSet clips;
  element.ForEachChild([&](XmlElement& child) {
    if (child.Tag() == "clip") {
      ReadClip(child, clips);
    } else {
      ReadNode(child, Node::Create("", node), assets);
    }
  });

  if (kind->readWidget) {
    kind->readWidget(element, node);
  }
  // The flow in the tag wins: a row does not read "layout", while other elements can get a layout
  // through it.
  if (const Flow* named = FindNamed(kFlows, element.Tag())) {
    ReadLayout(element, node, *named);
  } else if (Flow flow{}; element.Read("layout", flow, kFlows)) {
    ReadLayout(element, node, flow);
  }
  // A circle already has its collider from readWidget, and would get a second one here.
  if (element.Tag() != "circle" && element.Has("radius")) {
    ReadCircle(element, node);
  }
  // A model gets an animator even with no clips at all; another element needs clips of its own or
  // the "clips" attribute.
  if (element.Tag() == "model" || element.Has("clips") || !clips.clips.empty()) {
    ReadAnimator(element, node, assets, std::move(clips));
  }
}

}  // namespace

Node ReadTemplate(std::string_view xml, AssetResolver& assets) {
  const Node root = Node::CreatePrototype("");
  try {
    XmlElement::ReadDocument(xml, [&](XmlElement& element) { ReadNode(element, root, assets); });
  } catch (const TemplateError&) {
    // The half-built tree is destroyed before the error goes on. AssetFolder's entry then stays
    // empty, and its next request for the template reads the file afresh.
    root.DestroyNow();
    throw;
  }
  return root;
}

}  // namespace Engine
