/*
 * Draws small scenes through the engine and checks the outcome at three depths: pixels of the
 * captured screen, the batches and quads that a painter lists, and the shelves that pictures are
 * packed into. A test usually builds nodes with Show, gives them sprites made from bitmaps, and
 * reads the result through a Shot, whose coordinates run from the centre of the screen with y
 * upwards. Tests on the life of pictures drive a Painter by hand instead, waiting between frames,
 * since sprites are given back only as time passes and frames are painted. Card plays the graphics
 * card for textures that keep no pixels of their own.
 */
#include <fstream>
#include <map>

#include "engine/draw/image_file.h"
#include "engine/draw/painter.h"
#include "engine/draw/screen.h"
#include "engine/draw/screenshot.h"
#include "engine/draw/shelf_packer.h"
#include "engine/text/font.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "support/engine_test.h"

namespace Engine {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Pixel
// and outside the unnamed one. The unary plus promotes each channel to int, so that a failure
// prints numbers and not characters.
void PrintTo(Pixel pixel, std::ostream* out) {
  *out << +pixel.r << ' ' << +pixel.g << ' ' << +pixel.b << ' ' << +pixel.a;
}

namespace {

// The bare screen is opaque black, so a black shape cannot be told from nothing drawn.
constexpr Pixel kNothing{0, 0, 0, 255};
constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kGreen{0, 255, 0, 255};
constexpr Pixel kLit{255, 255, 255, 255};

// The bitmap goes through PNG and back, so the sprite takes the same road as a picture from a file
// and decodes its pixels when they are needed.
Ref<Sprite> SpriteOf(const Bitmap& bitmap) {
  return Sprite::Decode(ImageFile::EncodePng(bitmap));
}

// 30 x 30: red with a green border of 10.
Ref<Sprite> Framed() {
  Bitmap bitmap(30, 30, kGreen);
  // Rows and columns 10 to 19 turn red, which leaves 10 green pixels on each side and matches
  // slices of 10.
  for (int y = 10; y < 20; ++y) {
    std::fill_n(&bitmap.At(10, y), 10, kRed);
  }
  return SpriteOf(bitmap);
}

// The node stays at the centre of its parent unless a test moves it, so a size of {200, 100}
// covers x from -100 to 99 and y from -50 to 49.
template <class T>
Ref<T> Show(Vec2 size, Node parent = {}) {
  const Node node = Node::Create("Graphic", parent);
  node.SetSize(size);
  return node.Add<T>();
}

// The screen now, read in canvas units.
class Shot {
 public:
  // The pixel above and to the right of the point.
  Pixel At(int x, int y) const {
    // Bitmap rows run downwards and canvas y upwards, hence the subtraction. On the 750 x 1334
    // screen the point (0, 0) reads column 375 and row 666, and (0, -1) reads row 667.
    return screen.At(Screen::kWidth / 2 + x, Screen::kHeight / 2 - 1 - y);
  }

  // The box around all that was drawn within 200 of the centre, or around that of one colour.
  Rect Ink(std::optional<Pixel> only = {}) const {
    // The box starts inside out, so the first pixel found sets all its sides. If none is found it
    // is returned as it is, which is what a test for an empty screen compares with.
    Rect box{kCanvas.max, kCanvas.min};
    for (int y = -200; y < 200; ++y) {
      for (int x = -200; x < 200; ++x) {
        if (only ? At(x, y) == only : At(x, y) != kNothing) {
          const Vec2 point{static_cast<float>(x), static_cast<float>(y)};
          // The far sides are one past the pixel: a lone pixel at (3, 4) gives {{3, 4}, {4, 5}}.
          // The upper y needs no max, because the rows are scanned upwards.
          box = {{std::min(box.min.x, point.x), std::min(box.min.y, point.y)},
                 {std::max(box.max.x, point.x + 1), point.y + 1}};
        }
      }
    }
    return box;
  }

 private:
  // Captured once, when the Shot is made. A named Shot keeps showing that moment after the scene
  // changes, while each Shot() in an expectation draws the screen anew.
  Bitmap screen = CaptureScreen();
};

using DrawTest = Testing::EngineTest;

// Half-opaque red over black gives 128. Where two slices overlapped, the red would be blended
// twice and come out near 192, and a gap between them would be darker than 128, so one exact
// colour catches both.
TEST_F(DrawTest, TranslucentRotatedSlicesHaveNoSeamsOrDoubledEdges) {
  const Ref<Image> image = Show<Image>({150, 150});
  image->sprite = SpriteOf(Bitmap(30, 30, kRed));
  image->slice = {14, 14, 14, 14};
  image->GetNode().SetOpacity(0.5f);
  for (const float degrees : {0.0f, 33.0f, 45.0f}) {
    image->GetNode().SetRotation(degrees);
    const Shot shot;
    for (int y = -73; y < 73; ++y) {
      for (int x = -73; x < 73; ++x) {
        // A circle of radius 73 fits inside the square of 150 at every angle, so the softened
        // outer edges stay out of the comparison.
        ASSERT_TRUE(std::hypot(x, y) > 73 || shot.At(x, y) == (Pixel{128, 0, 0, 255}))
            << degrees << " degrees, at " << x << ", " << y;
      }
    }
  }
}

TEST_F(DrawTest, FilteringPicksUpNeitherNeighboursNorHiddenColour) {
  // Its picture is asked for before the other sprite is drawn, so that green pixels are already in
  // place when the fading one gets its space.
  const Ref<Sprite> neighbour = SpriteOf(Bitmap(2, 1, kGreen));
  neighbour->PictureFor(1);
  Bitmap fading(2, 1, kRed);
  // Fully transparent, yet with green in its colour channels. Blending between the two pixels must
  // not let that green through.
  fading.At(1, 0) = {0, 255, 0, 0};
  // With red behind the fading picture as well, correct filtering yields pure red at any
  // transparency, and any other colour is a leak.
  Show<Image>({200, 200})->color = Color::Rgb(0xFF0000);
  Show<Image>({100, 100})->sprite = SpriteOf(fading);
  const Shot shot;
  for (int x = -50; x < 50; ++x) {
    // y = 49 is the topmost row of the 100 x 100 image, where filtering reaches past the edge of
    // the picture.
    ASSERT_EQ(shot.At(x, 49), kRed) << x;
  }
}

TEST_F(DrawTest, BordersKeepTheirSizeUntilTheyDoNotFit) {
  const Ref<Image> image = Show<Image>({200, 100});
  image->sprite = Framed();
  image->slice = {10, 10, 10, 10};
  // The left border covers x from -100 to -91, unscaled although the image is far wider than its
  // sprite. The first pixel of the middle, -90, may be blended with green, so only a good share of
  // red is asked for.
  EXPECT_EQ(Shot().At(-91, 0), kGreen);
  EXPECT_GT(Shot().At(-90, 0).r, 100);

  // Two borders of 10 do not fit into a height of 10. They have to shrink, and the image must
  // still cover its exact rectangle.
  image->GetNode().SetSize({200, 10});
  EXPECT_EQ(Shot().Ink(), (Rect{{-100, -5}, {100, 5}}));

  image->GetNode().SetSize({200, 100});
  // Half of 200 ends at x = 0. The sliced image is made shorter and not cut off, so its right
  // border now lies at -10 to -1.
  image->fillAmount = 0.5f;
  const Shot half;
  EXPECT_EQ(half.Ink(), (Rect{{-100, -50}, {0, 50}}));
  EXPECT_EQ(half.At(-5, 0), kGreen) << "the bar keeps its end";
}

TEST_F(DrawTest, FillsShowTheirPart) {
  // A quarter of 80 is 20, so FromLeft covers -40 to -20. An amount above 1 counts as full, and
  // NAN draws nothing, which leaves the inside-out box of Ink. Clockwise starts at the top: a
  // quarter fills the upper right, a half the whole right side.
  const struct {
    Fill fill;
    float amount;
    Rect ink;
  } cases[] = {
      {Fill::FromLeft, 0.25f, {{-40, -40}, {-20, 40}}},
      {Fill::FromRight, 0.25f, {{20, -40}, {40, 40}}},
      {Fill::FromBottom, 0.25f, {{-40, -40}, {40, -20}}},
      {Fill::FromTop, 7, {{-40, -40}, {40, 40}}},
      {Fill::FromTop, 0.5f, {{-40, 0}, {40, 40}}},
      {Fill::Clockwise, 0.25f, {{0, 0}, {40, 40}}},
      {Fill::Clockwise, 0.5f, {{0, -40}, {40, 40}}},
      {Fill::Clockwise, NAN, {kCanvas.max, kCanvas.min}},
  };
  const Ref<Image> image = Show<Image>({80, 80});
  for (const auto& [fill, amount, ink] : cases) {
    image->fill = fill;
    image->fillAmount = amount;
    EXPECT_EQ(Shot().Ink(), ink) << static_cast<int>(fill) << " at " << amount;
  }
}

TEST_F(DrawTest, SpritesStandUprightInTheirOwnShapeOrSize) {
  // One for the atlas and one for a texture of its own.
  for (const int width : {40, 400}) {
    Bitmap bitmap(width, width / 2, kRed);
    // The green pixel marks the top left corner, so a picture drawn upside down or mirrored is
    // noticed.
    bitmap.At(0, 0) = kGreen;
    const Ref<Image> image = Show<Image>({100, 100});
    image->sprite = SpriteOf(bitmap);
    image->keepsAspect = true;
    // The sprite is twice as wide as high, so within 100 x 100 it shrinks to 100 x 50.
    EXPECT_EQ(Shot().Ink(), (Rect{{-50, -25}, {50, 25}}));
    image->SetNativeSize();
    // At its native size the top left pixel lies at (-20, 9) for the width of 40 and at (-200, 99)
    // for 400.
    EXPECT_EQ(Shot().At(-width / 2, width / 4 - 1), kGreen);
    // The next round measures all ink on the screen, so this image has to be gone by then.
    image->GetNode().DestroyNow();
  }
}

TEST_F(DrawTest, ClipsAddsLightAndFollowsTheCamera) {
  const Node frame = Node::Create("Frame");
  frame.SetSize({40, 20});
  frame.SetLocalPosition({10, 30});
  frame.SetClipsChildren(true);
  Show<Image>({300, 300}, frame)->color = Color::Rgb(0xFF8000);
  const Ref<Image> glow = Show<Image>({4, 4}, frame);
  glow->color = Color::Rgb(0x80FFFF);
  glow->additive = true;
  // The frame of 40 x 20 around (10, 30) cuts the child of 300 x 300 down to x from -10 to 30 and
  // y from 20 to 40.
  EXPECT_EQ(Shot().Ink(), (Rect{{-10, 20}, {30, 40}}));
  // Added channel by channel and capped at 255: FF + 80, 80 + FF and 00 + FF all come to full, so
  // orange and pale cyan make white.
  EXPECT_EQ(Shot().At(10, 30), kLit);

  // Half the orthographic size shows half as much of the scene, so every distance from the centre
  // doubles.
  Camera::Get().SetOrthographicSize(Camera::kDefaultSize / 2);
  EXPECT_EQ(Shot().Ink(), (Rect{{-20, 40}, {60, 80}}));
}

TEST_F(DrawTest, SpritesAndTextShareABatchAndWhatIsOutOfSightIsLeftOut) {
  Show<Image>({30, 30})->sprite = Framed();
  Show<Image>({30, 30})->additive = true;
  const Ref<Text> text = Show<Text>({100, 40});
  text->SetText("金 币");
  // 900 is beyond the half height of 667. The image below at 400 is out too, as its left edge at
  // 385 lies past the half width of 375.
  text->GetNode().Clone().SetLocalPosition({0, 900});
  Show<Image>({30, 30})->GetNode().SetLocalPosition({400, 0});
  Painter painter;
  const DrawList& list = painter.PaintScene();
  EXPECT_EQ(list.batches.size(), 1u);
  // One quad for each of the two images and one for each of the two glyphs; the space between them
  // takes none. The additive image does not break the batch either.
  EXPECT_EQ(list.quads.size(), 4u);
}

TEST_F(DrawTest, PicturesThatComeAndGoReuseTheirSpace) {
  const Texture* const page = &Picture::White().GetTexture();
  std::array<std::optional<Picture>, 6> heads;
  for (int i = 0; i < 600; ++i) {
    // 5 and 6 share no factor, so the slots come round as 0, 5, 4, 3, 2, 1 and each picture lives
    // for six rounds. Replacing one frees its space before the new one, usually of another size,
    // is placed.
    auto& head = heads[i * 5 % heads.size()];
    head.emplace(Bitmap(100 + i % 97, 100 + i % 89));
    ASSERT_EQ(&head->GetTexture(), page) << i;
  }
  // Too large for the shared page. The temporary Picture dies at the end of this statement, and
  // the weak pointer shows that its texture went with it.
  const auto ownTexture = Picture(Bitmap(640, 640)).GetTexture().weak_from_this();
  EXPECT_TRUE(ownTexture.expired());
}

// What a graphics card holds: a copy of each texture that it has been given.
struct Card {
  void Take(const DrawList& list) {
    for (const Batch& batch : list.batches) {
      // Whether a copy exists has to be asked before the other Take runs, because its operator[]
      // creates the entry.
      Take(*batch.texture, copies.contains(batch.texture));
    }
  }

  // Without a copy it starts from a blank bitmap of the full size and tells the texture so; with
  // one, the places handed over are written onto what is there.
  void Take(Texture& texture, bool hasCopy) {
    Bitmap& copy = copies[&texture];
    if (!hasCopy) {
      copy = Bitmap(texture.Width(), texture.Height());
    }
    texture.HandTo(hasCopy, [&](const PixelRect& place, const Pixel* pixels, int pixelsInARow) {
      for (int y = 0; y < place.height; ++y) {
        // The source rows are pixelsInARow apart, which may be more than the width of the place,
        // so the copy goes row by row.
        std::copy_n(pixels + static_cast<ptrdiff_t>(y) * pixelsInARow, place.width,
                    &copy.At(place.x, place.y + y));
      }
    });
  }

  void LoseEverything() {
    // The entries stay in the map and are only refilled, so the loop may call Take, which looks up
    // the same keys.
    for (auto& [texture, copy] : copies) {
      Take(*texture, false);
    }
  }

  std::map<Texture*, Bitmap> copies;
};

TEST_F(DrawTest, ACardKeepsTheOnlyCopyOfThePixelsAndHasThemRemadeWhenLost) {
  Texture::SetKeepsPixels(false);
  Show<Image>({30, 30})->sprite = Framed();
  Show<Image>({400, 400})->sprite = SpriteOf(Bitmap(400, 400, kGreen));
  const Ref<Text> text = Show<Text>({200, 40});
  text->SetText("金币");
  Card card;
  Painter painter;
  card.Take(painter.PaintScene());
  // New glyphs after the first hand-over make the second one add to a copy that the card already
  // has.
  text->SetText("金币 宝珠");
  card.Take(painter.PaintScene());

  // One texture is shared by the small sprite and the glyphs, the other belongs to the 400 x 400
  // picture.
  ASSERT_EQ(card.copies.size(), 2u);
  // A copy of the map, since LoseEverything overwrites the bitmaps that it is compared with.
  const auto held = card.copies;
  for (const auto& [texture, copy] : held) {
    EXPECT_TRUE(texture->Pixels().Pixels().empty());
    EXPECT_TRUE(std::ranges::any_of(copy.Pixels(), [](Pixel pixel) { return pixel.a > 0; }));
  }
  card.LoseEverything();
  for (const auto& [texture, copy] : held) {
    EXPECT_TRUE(std::ranges::equal(card.copies.at(texture).Pixels(), copy.Pixels()));
  }
  // Drawn in memory, what only the card holds leaves the screen blank.
  EXPECT_EQ(Shot().At(100, 100), kNothing);
}

TEST_F(DrawTest, APictureThatNoFrameDrawsForAMinuteIsGivenBackAndDecodedWhenDrawnAgain) {
  const Ref<Image> shown = Show<Image>({30, 30});
  shown->sprite = Framed();
  const Ref<Image> hidden = Show<Image>({400, 400});
  hidden->sprite = SpriteOf(Bitmap(400, 400, kGreen));
  const Ref<Image> kept = Show<Image>({400, 400});
  kept->sprite = SpriteOf(Bitmap(400, 400, kRed));
  kept->sprite->SetKept(true);
  Painter painter;
  painter.PaintScene();
  ASSERT_TRUE(hidden->sprite->IsDecoded());

  hidden->GetNode().Hide();
  kept->GetNode().Hide();
  for (int second = 0; second < 55; ++second) {
    // A frame is painted each second, so the shown sprite counts as drawn throughout. At 55
    // seconds the hidden one is still held; the further 10 take it past the minute.
    Wait(1);
    painter.PaintScene();
  }
  EXPECT_TRUE(hidden->sprite->IsDecoded()) << "kept for a minute";
  Wait(10);
  painter.PaintScene();
  EXPECT_FALSE(hidden->sprite->IsDecoded());
  EXPECT_TRUE(shown->sprite->IsDecoded());
  EXPECT_TRUE(kept->sprite->IsDecoded());

  hidden->GetNode().Show();
  // Far enough from the centre to miss the small image, and inside the hidden one, which covers
  // -200 to 199.
  EXPECT_EQ(Shot().At(150, 150), kGreen);
}

TEST_F(DrawTest, APictureLetGoIsGivenBackAtTheNextSweepUnlessAFrameStillDrawsIt) {
  const Ref<Image> closed = Show<Image>({400, 400});
  closed->sprite = SpriteOf(Bitmap(400, 400, kGreen));
  const Ref<Image> shared = Show<Image>({400, 400});
  shared->sprite = SpriteOf(Bitmap(400, 400, kRed));
  const Ref<Image> elsewhere = Show<Image>({30, 30});
  // Two images hold one sprite. Hiding the first and letting the sprite go must not take the
  // picture from the second, which goes on drawing it.
  elsewhere->sprite = shared->sprite;
  const Ref<Image> kept = Show<Image>({400, 400});
  kept->sprite = SpriteOf(Bitmap(400, 400, kLit));
  kept->sprite->SetKept(true);
  Painter painter;
  painter.PaintScene();

  for (const Ref<Image>& image : {closed, shared, kept}) {
    image->GetNode().Hide();
    image->sprite->LetGo();
  }
  for (int frame = 0; frame < 7; ++frame) {
    Wait(1);
    painter.PaintScene();
  }
  EXPECT_FALSE(closed->sprite->IsDecoded());
  EXPECT_TRUE(shared->sprite->IsDecoded()) << "still drawn by another image";
  EXPECT_TRUE(kept->sprite->IsDecoded());

  // Drawn again, it is held as any other: a minute.
  closed->GetNode().Show();
  EXPECT_EQ(Shot().At(150, 150), kGreen);
  painter.PaintScene();
  closed->GetNode().Hide();
  // Ten seconds are longer than the seven frames that sufficed after LetGo, so this shows that
  // drawing the sprite again cancelled the earlier request.
  Wait(10);
  painter.PaintScene();
  EXPECT_TRUE(closed->sprite->IsDecoded());
}

// A window that closes in the frame in which the sweep falls due: what the screen still shows is
// not read again.
TEST_F(DrawTest, APictureLetGoIsKeptThroughItsOwnFrame) {
  const std::string png = ImageFile::EncodePng(Bitmap(400, 400, kGreen));
  int reads = 0;
  const Ref<Image> image = Show<Image>({400, 400});
  // The function supplies the file's bytes whenever the pixels are needed, so counting its calls
  // counts the decodings.
  image->sprite = Sprite::Decode(png, "green", [&] {
    ++reads;
    return png;
  });
  Painter painter;
  painter.PaintScene();
  ASSERT_EQ(reads, 1);
  for (int frame = 0; frame < 7; ++frame) {
    Wait(1);
    // Let go before the paint that draws it, in each of seven frames, so that whichever of them
    // sweeps meets the picture in this state.
    image->sprite->LetGo();
    painter.PaintScene();
  }
  EXPECT_EQ(reads, 1);
}

TEST_F(DrawTest, AsTheScreenChangesWhatTheNextOneDoesNotDrawGoesWithinASecondOrTwo) {
  const Ref<Image> field = Show<Image>({400, 400});
  field->sprite = SpriteOf(Bitmap(400, 400, kGreen));
  const Ref<Image> lobby = Show<Image>({400, 400});
  lobby->sprite = SpriteOf(Bitmap(400, 400, kRed));
  Painter painter;
  painter.PaintScene();

  field->GetNode().Hide();
  // Both sprites are let go, but lobby is drawn by the next frame and so stays, while the hidden
  // field does not.
  Sprite::LetGoOfAll();
  for (int frame = 0; frame < 2; ++frame) {
    Wait(1);
    painter.PaintScene();
  }
  EXPECT_FALSE(field->sprite->IsDecoded());
  EXPECT_TRUE(lobby->sprite->IsDecoded());
}

TEST_F(DrawTest, APictureReadAgainFromItsFileHoldsNoneOfItAndSurvivesItsLoss) {
  const std::string png = ImageFile::EncodePng(Bitmap(400, 400, kGreen));
  int reads = 0;
  bool isGone = false;
  const Ref<Image> image = Show<Image>({400, 400});
  image->sprite = Sprite::Decode(png, "green", [&] {
    ++reads;
    if (isGone) {
      throw std::runtime_error("the archive is gone");
    }
    return png;
  });
  EXPECT_EQ(Shot().At(150, 150), kGreen);
  EXPECT_EQ(reads, 1);

  Texture::SetKeepsPixels(false);
  image->sprite->ForgetPictures();
  Card card;
  Painter painter;
  card.Take(painter.PaintScene());
  card.LoseEverything();
  // One read for the Shot, one for the paint after ForgetPictures, and one when the card has lost
  // its copy, as neither the texture nor the sprite holds the pixels.
  EXPECT_EQ(reads, 3) << "decoded once more, and remade for the card";
  int64_t green = 0;
  for (const auto& [texture, copy] : card.copies) {
    green += std::ranges::count(copy.Pixels(), kGreen);
  }
  EXPECT_EQ(green, 400 * 400);

  // Pixels are kept in memory again, since otherwise the capture would be blank for that reason
  // alone and would say nothing about the failed read.
  Texture::SetKeepsPixels(true);
  isGone = true;
  image->sprite->ForgetPictures();
  EXPECT_EQ(Shot().At(150, 150), kNothing) << "shown as damaged";
}

TEST_F(DrawTest, AFullShelfTakesAgainWhatIsGivenBack) {
  ShelfPacker packer(100);
  std::vector<PixelRect> row;
  while (const auto rect = packer.Take(30, 10)) {
    row.push_back(*rect);
  }
  ASSERT_EQ(row.size(), 18u);  // three to each of six shelves
  EXPECT_FALSE(packer.Take(20, 10));
  // The second place on the second shelf, 30 wide between two taken ones: 31 does not fit, 20 does
  // and starts at the same x.
  packer.GiveBack(row[4]);
  EXPECT_FALSE(packer.Take(31, 10));
  EXPECT_EQ(packer.Take(20, 10)->x, row[4].x);
  EXPECT_EQ(packer.Take(10, 10)->x, 90);  // the room left at the end of the first shelf
}

TEST_F(DrawTest, EmptiedShelvesJoinForATallerPictureAndSplitForLowerOnes) {
  ShelfPacker packer(100);
  std::vector<PixelRect> rows;
  while (const auto rect = packer.Take(100, 10)) {
    rows.push_back(*rect);
  }
  ASSERT_EQ(rows.size(), 6u);
  packer.GiveBack(rows[1]);
  packer.GiveBack(rows[2]);
  // Two neighbouring shelves joined hold a height of 30 but not 40.
  EXPECT_FALSE(packer.Take(100, 40));
  EXPECT_EQ(packer.Take(100, 30)->y, rows[1].y);

  packer.GiveBack(rows[3]);
  packer.GiveBack(rows[4]);
  // The two freed shelves may have joined, and must split again for low pictures: the first
  // request gets the lower y of the two, the second the other, and a third finds no room.
  EXPECT_EQ(packer.Take(100, 10)->y, rows[3].y);
  EXPECT_EQ(packer.Take(100, 10)->y, rows[4].y);
  EXPECT_FALSE(packer.Take(100, 10));
}

TEST_F(DrawTest, AnOpaquePictureKeepsItsColoursAndAColourKeyClearsOne) {
  using namespace std::string_view_literals;
  // Three by two, without alpha: red, green, blue above three greys. The second has green as its
  // colour key.
  const std::string_view header =
      "\x89\x50\x4E\x47\x0D\x0A\x1A\x0A\x00\x00\x00\x0D\x49\x48\x44\x52\x00\x00\x00\x03\x00"
      "\x00\x00\x02\x08\x02\x00\x00\x00\x12\x16\xF1\x4D"sv;
  const std::string_view pixels =
      "\x00\x00\x00\x17\x49\x44\x41\x54\x78\x9C\x63\xF8\xCF\xC0\xC0\x00\xC1\x5C\x22\x72\x1A"
      "\x46\x36\x6E\x01\x51\x00\x33\x59\x04\xC0\xE4\x24\x98\xCB\x00\x00\x00\x00\x49\x45\x4E"
      "\x44\xAE\x42\x60\x82"sv;
  const std::string_view greenKey =
      "\x00\x00\x00\x06\x74\x52\x4E\x53\x00\x00\x00\xFF\x00\x00\xD0\x3E\x33\x7C"sv;
  const Pixel top[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
  const Pixel bottom[] = {{10, 20, 30, 255}, {40, 50, 60, 255}, {70, 80, 90, 255}};
  const std::pair<std::string, bool> files[] = {
      {std::string(header) + std::string(pixels), false},
      {std::string(header) + std::string(greenKey) + std::string(pixels), true}};
  for (const auto& [file, isKeyed] : files) {
    const std::optional<Bitmap> bitmap = ImageFile::Decode(file);
    ASSERT_TRUE(bitmap);
    for (int x = 0; x < 3; ++x) {
      // Only the pixel that equals the key is cleared. The other colours, and the greys below,
      // must come out the same with and without it.
      EXPECT_EQ(bitmap->At(x, 0), isKeyed && x == 1 ? Pixel{} : top[x]) << isKeyed << x;
      EXPECT_EQ(bitmap->At(x, 1), bottom[x]) << isKeyed << x;
    }
  }
}

TEST_F(DrawTest, DecodeReadsHeadersAndSurvivesDamage) {
  using namespace std::string_view_literals;
  const auto jpeg = "\xFF\xD8\xFF\xE0\0\4ab\xFF\xC2\0\x11\x08\0\x20\1\0"sv;
  EXPECT_EQ(Sprite::Decode(jpeg)->Size(), (Vec2{256, 32}));

  const std::string png = ImageFile::EncodePng(Bitmap(8, 8, kRed));
  std::string huge = png;
  // In a PNG the width starts at byte 16, after the signature and the length and name of the first
  // chunk. With 7F as its highest byte, 8 becomes over two thousand million, which has to be
  // refused before memory is taken for it.
  huge[16] = '\x7F';
  for (const std::string_view bad : {""sv, "<html>"sv, jpeg.substr(0, 14), {huge}}) {
    EXPECT_FALSE(Sprite::Decode(bad));
  }
  // The header is whole and the pixel data cut short, so the damage shows only on decoding. An
  // image without a sprite would be white here, so the blank centre means that a sprite was made
  // and drew nothing.
  Show<Image>({50, 50})->sprite = Sprite::Decode(png.substr(0, 40));
  EXPECT_EQ(Shot().At(0, 0), kNothing);
}

TEST_F(DrawTest, AFrameShowsAllItsNewPicturesAtOnce) {
  // Six new pictures, the first also shown a second time and the last at a quarter of its size,
  // beside a damaged one: all are decoded together, and the frame shows each.
  const Pixel colours[] = {
      kRed, kGreen, {0, 0, 255, 255}, {255, 255, 0, 255}, {0, 255, 255, 255}, {255, 0, 255, 255}};
  std::vector<Ref<Sprite>> sprites;
  for (size_t i = 0; i < std::size(colours); ++i) {
    const int side = i + 1 == std::size(colours) ? 80 : 20;
    sprites.push_back(SpriteOf(Bitmap(side, side, colours[i])));
    const Ref<Image> image = Show<Image>({20, 20});
    // The centres run from -150 to 100 in steps of 50, so images 20 wide do not touch.
    image->GetNode().SetLocalPosition({-150 + 50 * static_cast<float>(i), 0});
    image->sprite = sprites.back();
  }
  const Ref<Image> twin = Show<Image>({20, 20});
  twin->GetNode().SetLocalPosition({0, 60});
  twin->sprite = sprites.front();
  const Ref<Image> damaged = Show<Image>({20, 20});
  damaged->GetNode().SetLocalPosition({0, -60});
  damaged->sprite = Sprite::Decode(ImageFile::EncodePng(Bitmap(8, 8, kRed)).substr(0, 40));

  const Shot shot;
  for (size_t i = 0; i < std::size(colours); ++i) {
    EXPECT_EQ(shot.At(-150 + 50 * static_cast<int>(i), 0), colours[i]) << i;
    EXPECT_TRUE(sprites[i]->IsDecoded()) << i;
  }
  EXPECT_EQ(shot.At(0, 60), kRed);
  EXPECT_EQ(shot.At(0, -60), kNothing);
}

TEST_F(DrawTest, ScreenshotIsAPngOfTheScreen) {
  Show<Image>({2, 2});
  const Testing::TempFolder folder;
  SaveScreenshot(folder.Path() / "shot.png");
  std::ifstream file(folder.Path() / "shot.png", std::ios::binary);
  const auto saved = ImageFile::Decode(std::string(std::istreambuf_iterator<char>(file), {}));
  ASSERT_TRUE(saved);
  EXPECT_EQ(std::pair(saved->Width(), saved->Height()), std::pair(750, 1334));
  // The 2 x 2 image covers columns 374 and 375 and rows 666 and 667 of the saved picture.
  EXPECT_EQ(saved->At(375, 667), kLit);
  EXPECT_THROW(SaveScreenshot(folder.Path() / "absent/shot.png"), std::runtime_error);
}

TEST_F(DrawTest, TextIsCentredToTheEyeAndFollowsItsAlignment) {
  const Ref<Text> text = Show<Text>({300, 100});
  text->style.size = 40;
  for (const std::string_view sample : {"开始游戏", "2048"}) {
    // The second sample's glyphs read the font file again after its pages went.
    Font::Get().LetPagesGo();
    text->SetText(sample);
    const Shot shot;
    // Measured on the ink and not on the font's line box, so the space that a font leaves above or
    // below its glyphs does not count.
    EXPECT_LE(shot.Ink().Center().Length(), 1.5f) << sample;
    EXPECT_GT(shot.Ink().Size().x, 60) << sample;
  }
  // Left and top. The box of 300 x 100 begins at x = -150 and ends at y = 50; the glyphs start a
  // little inside it.
  text->style.alignment = {0, 1};
  EXPECT_NEAR(Shot().Ink().min.x, -148, 2);
  EXPECT_NEAR(Shot().Ink().max.y, 42, 4);
}

TEST_F(DrawTest, TextStaysCrispBetweenPixels) {
  const Ref<Text> text = Show<Text>({101, 41});
  text->SetText("田");
  const Bitmap onGrid = CaptureScreen();
  // Less than half a pixel either way, so the glyphs must land on the same whole pixels and the
  // two captures match exactly.
  text->GetNode().SetLocalPosition({0.4f, -0.3f});
  EXPECT_TRUE(std::ranges::equal(CaptureScreen().Pixels(), onGrid.Pixels()));
}

TEST_F(DrawTest, TextTakesColoursOutlinesGradientsAndSprites) {
  const Ref<Text> text = Show<Text>({300, 100});
  text->style.size = 60;
  text->SetText("<color=red>■</color>");
  // The tag replaces the green of the text but not its opacity, so the red comes out at half, 128.
  text->color = {0, 1, 0, 0.5f};
  EXPECT_EQ(Shot().At(0, 0), (Pixel{128, 0, 0, 255}));

  text->SetText("■");
  text->color = kWhite;
  const Vec2 plain = Shot().Ink().Size();
  text->style.outlineWidth = 4;
  text->style.outlineColor = Color::Rgb(0xFF0000);
  // An outline of 4 adds 4 on each side, so 8 to the width and to the height. It lies around the
  // glyph, and the centre stays white.
  EXPECT_EQ(Shot().Ink().Size(), (plain + Vec2{8, 8}));
  EXPECT_EQ(Shot().At(0, 0), kLit);

  // The corners are given as top left, top right, bottom left, bottom right: this one darkens
  // downwards, the next runs from red to blue.
  text->style.gradient = Gradient{kWhite, kWhite, kBlack, kBlack};
  EXPECT_GT(Shot().At(0, 8).g, Shot().At(0, -8).g + 50);
  const Color red = Color::Rgb(0xFF0000);
  const Color blue = Color::Rgb(0x0000FF);
  text->style.gradient = Gradient{red, blue, red, blue};
  const Shot across;
  EXPECT_GT(across.At(-12, 0).r, across.At(12, 0).r + 50);
  EXPECT_GT(across.At(12, 0).b, across.At(-12, 0).b + 50);

  text->style.gradient.reset();
  text->sprites = {SpriteOf(Bitmap(20, 10, kGreen))};
  text->SetText("<sprite=0>");
  // The sprite stands 1.2 times the text size high, 72 for 60, and its 2 to 1 shape makes it 144
  // wide. Only green is measured, as the style still has its red outline.
  EXPECT_EQ(Shot().Ink(kGreen).Size(), (Vec2{144, 72}));
}

TEST_F(DrawTest, AMissingFontIsReportedAndTheRestIsDrawn) {
  Font::Get().SetFile("absent.ttf");
  Show<Text>({100, 40})->SetText("字");
  Show<Image>({10, 10});
  EXPECT_EQ(Shot().At(0, 0), kLit);
  // Exactly one error is expected, and the image drawn after the text shows that the frame went
  // on.
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("absent.ttf")));
}

}  // namespace
}  // namespace Engine
