/*
 * Writes small source trees into a temporary folder, compiles them and checks what comes out. The
 * first test loads the result through the engine, the second compiles twice to see which outputs
 * are touched, and the third expects one fault for each broken source. Compile returns its faults
 * as a list, so an empty list means success, and it has to run before anything is read from the
 * assets folder.
 */
#include "content/compiler.h"

#include "content/jobs.h"
#include "engine/content/asset_folder.h"
#include "engine/motion/animator.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "support/engine_test.h"

namespace Content {
namespace {

namespace fs = std::filesystem;
using namespace Engine;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class CompilerTest : public Testing::EngineTest {
 protected:
  void Write(const std::string& file, const std::string& text) const {
    UpdateFile(folders.sources / file, text);
  }

  // Has to stay above folders, whose initializer takes its path; members are initialized in the
  // order of their declaration.
  Testing::TempFolder temp;
  Content::Folders folders{temp.Path() / "content", temp.Path() / "assets",
                           temp.Path() / "scratch"};
};

TEST_F(CompilerTest, TheEngineShowsWhatWasCompiled) {
  // The circle lives in a file of its own, so the picture below compiles only if ids are shared
  // between sources.
  Write("shapes/a.svg",
        "<shapes><defs><circle id='dot' r='4' fill='down(#F00, #00F)'/></defs></shapes>");
  Write("art/kit/box.svg", "<svg width='30' height='20' slice='1 2 3 4'><use href='#dot'/></svg>");
  Write("clips/rise.xml",
        "<clips><clip name='up'><position path='Box' keys='0: 0; 1: 0 50 linear' "
        "ease='in-expo'/></clip></clips>");
  // The repeat makes V1 and V2, and each becomes a template of its own, named by its file
  // attribute inside the folder of the source.
  Write("templates/Items/all.xml", R"(<family><repeat to="2">
    <model file="V{i}" size="100" clips="rise" play="up">
      <image name="Box" src="kit/box"/>
      <button name="Area" inset="10 20 30 0" pivot="top-left"/>
    </model></repeat></family>)");
  ASSERT_THAT(Compile(folders), IsEmpty());

  const Node item = AssetFolder(folders.assets).Template("Items/V2").Clone();
  EXPECT_EQ(item.Name(), "V2");
  EXPECT_EQ(item.Find("Box").Size(), (Vec2{30, 20}));
  EXPECT_EQ(item.Find<Image>("Box")->slice, (Edges{1, 2, 3, 4}));
  // The model spans -50 to 50 on both axes. The inset goes left, top, right, bottom, so 10 20 30 0
  // gives x from -40 to 20 and y from -50 to 30.
  EXPECT_EQ(item.Find("Area").CanvasRect(), (Rect{{-40, -50}, {20, 30}}));
  EXPECT_EQ(item.Find<Image>("Area")->color, kTransparent);
  // The button is transparent but still takes the hit, in front of the picture.
  EXPECT_EQ(HitTest({0, 0}), item.Find("Area"));
  Wait(0.5);
  // The word linear on the key overrides the ease of the whole track: halfway through it gives 25,
  // where in-expo would still be below 2.
  EXPECT_NEAR(item.Find("Box").LocalPosition().y, 25, 1);
  EXPECT_THAT(ReadText(folders.assets / "index.json"),
              testing::ContainsRegex(R"("needs": .\s*"Art/kit/box",\s*"Clips/rise")"));
}

TEST_F(CompilerTest, RemakesOnlyWhatChangedAndRemovesWhatIsGone) {
  Write("shapes/a.svg", "<shapes><defs><circle id='dot' r='4'/></defs></shapes>");
  Write("art/dotted.svg", "<svg width='8' height='8'><use href='#dot'/></svg>");
  Write("art/plain.svg", "<svg width='8' height='8'/>");
  Write("sounds/tune.sound",
        "tempo 600\nvoice a sine\nvoice b square gain -9\na C4 - E4+G4:2 x2\nb F#2");
  ASSERT_THAT(Compile(folders), IsEmpty());
  EXPECT_TRUE(ReadText(folders.assets / "Prefabs/Audio/tune.ogg").starts_with("OggS"));

  // The outputs are overwritten with a marker: a picture that is made again loses it, one that is
  // left alone keeps it.
  UpdateFile(folders.assets / "Art/dotted.png", "old");
  UpdateFile(folders.assets / "Art/plain.png", "old");
  // Only the shape changes, not dotted.svg itself, so the remake has to follow from the reference
  // to #dot. Nothing in plain.svg refers to it.
  Write("shapes/a.svg", "<shapes><defs><circle id='dot' r='5'/></defs></shapes>");
  fs::remove(folders.sources / "sounds/tune.sound");
  ASSERT_THAT(Compile(folders), IsEmpty());
  EXPECT_NE(ReadText(folders.assets / "Art/dotted.png"), "old");
  EXPECT_EQ(ReadText(folders.assets / "Art/plain.png"), "old");
  EXPECT_FALSE(fs::exists(folders.assets / "Prefabs/Audio/tune.ogg"));
}

TEST_F(CompilerTest, AFaultIsReportedWithItsFileAndLine) {
  Write("parts/p.xml",
        "<parts>\n<part name='p' n='1'>\n<node><node name='A' at='{n}'/></node></part>\n<part "
        "name='loop'><use part='loop'/></part></parts>");
  const struct {
    const char* file;
    const char* text;
    const char* fault;
  } cases[] = {
      {"templates/t.xml", "<node>\n<text>\n</node>", "t.xml:3: Start-end tags mismatch"},
      {"templates/t.xml", "<node>\n<buton/></node>", "t.xml:2: unknown element <buton>"},
      {"templates/t.xml", "<node><text text='a&#10;b'/>\n\n<node font='3'/></node>",
       "t.xml:3: <node> has no attribute 'font'"},
      {"templates/t.xml", "<node>\n<image src='gone'/></node>", "t.xml:2: no picture 'Art/gone'"},
      {"templates/t.xml", "<node>\n<use part='p' n='1 2 3'/></node>",
       "t.xml:2: 'at' cannot be \"1 2 3\""},
      {"templates/t.xml", "<use part='p' n='x'/>", "p.xml:3, used at "},
      {"templates/t.xml", "<use part='p'>\n<set path='A/B'/></use>",
       "t.xml:2: the part has no node 'B'"},
      {"templates/t.xml", "<use part='loop'/>", "p.xml:4: part 'loop' uses itself"},
      {"templates/t.xml", "<node at='{j}'/>", "t.xml:1: unknown name 'j' in {j}"},
      {"templates/t.xml", "<model play='idle'/>", "t.xml:1: there is no clip 'idle'"},
      {"templates/t.xml", "<family><node/>\n<node/></family>", "t.xml:2: 't' is already made"},
      {"art/a.svg", "<svg width='1' height='1'>\n<g fill='url(#x)'/></svg>",
       "a.svg:2: nothing has the id 'x'"},
      {"sounds/s.sound", "voice a sine\na C4 H4", "s.sound:2: 'H4' is no note"},
      {"sounds/s.sound", "\nlayer synth 0.1 sine 440 fade nonsense", "s.sound:2: sox failed"},
  };
  for (const auto& [file, text, fault] : cases) {
    Write(file, text);
    // Exactly one fault may come back, so an error must not bring others in its wake. A fault
    // inside a part names the line in the part and then the place of use.
    EXPECT_THAT(Compile(folders), ElementsAre(HasSubstr(fault)));
    // A source left behind would add its fault to the next case.
    fs::remove(folders.sources / file);
  }
}

}  // namespace
}  // namespace Content
