#include "engine/audio/audio.h"

#include <cstdlib>

#include "engine/audio/audio_source.h"
#include "engine/scene/node.h"
#include "support/engine_test.h"

namespace Engine {
namespace {

using testing::DoubleEq;
using testing::ElementsAre;
using testing::FieldsAre;

// Half a second of 16-bit mono at 8 kHz.
std::string HalfSecondWav() {
  using namespace std::string_literals;
  return "RIFF\x64\x1F\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x40\x1F\0\0\x80\x3E\0\0\2\0\x10\0"
         "data\x40\x1F\0\0"s +
         std::string(8000, '\0');
}

class AudioTest : public Testing::EngineTest {
 protected:
  ~AudioTest() override { unsetenv("SDL_AUDIODRIVER"); }

  const Node node = Node::Create("sound");
  const Ref<AudioSource> source = node.Add<AudioSource>(AudioClip::Decode("beep", HalfSecondWav()));
};

TEST_F(AudioTest, OnlyAWavFileIsAClip) {
  EXPECT_EQ(source->clip->seconds, 0.5);
  EXPECT_FALSE(AudioClip::Decode("text", "no sound at all"));
  EXPECT_FALSE(AudioClip::Decode("empty", ""));
}

TEST_F(AudioTest, WithoutADeviceSoundsKeepTimeAndAreNoted) {
  setenv("SDL_AUDIODRIVER", "none-such", 1);
  EXPECT_FALSE(Audio::OpenDevice());

  source->SetVolume(0.25f);
  source->PlayDelayed(0.2);
  Wait(0.4);
  source->Pause();
  Wait(1);
  source->Resume();
  Wait(0.29);
  EXPECT_TRUE(source->IsPlaying());
  RunFrames();
  EXPECT_FALSE(source->IsPlaying());

  source->SetMuted(true);
  source->PlayOneShot(source->clip);
  source->PlayDelayed(0.1);
  source->Stop();
  Wait(1);
  EXPECT_THAT(Audio::PlayedSilently(), ElementsAre(FieldsAre("beep", 0.25f, false, DoubleEq(0.2)),
                                                   FieldsAre("beep", 0, false, DoubleEq(1.7))));
}

TEST_F(AudioTest, ALoopPlaysUntilItsNodeGoesOnEitherDevice) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  source->loop = true;
  for (const bool opened : {false, true}) {
    ASSERT_TRUE(!opened || Audio::OpenDevice());
    const Ref<AudioSource> music = node.Clone().Get<AudioSource>();
    music->Play();
    Wait(2);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FALSE(source->IsPlaying());
    music->GetNode().DestroyNow();
    EXPECT_FALSE(music->IsPlaying());
  }
  EXPECT_EQ(Audio::PlayedSilently().size(), 1);
}

}  // namespace
}  // namespace Engine
