/*
 * Checks how sounds are decoded, timed and reported, with a device and without one.
 * SDL_AUDIODRIVER picks the case: "dummy" opens, while "none-such" and an ALSA card that does not
 * exist fail. Without a device a source still keeps time, and what it starts is noted in
 * Audio::PlayedSilently. Each test therefore sets the variable before it opens a device, and the
 * fixture clears it afterwards.
 */
#include "engine/audio/audio.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/audio_source.h"
#include "engine/scene/node.h"
#include "engine/storage/files.h"
#include "support/engine_test.h"

namespace Engine {
namespace {

using testing::DoubleEq;
using testing::ElementsAre;
using testing::FieldsAre;

// Has the sox program write half a second of sound, so sox must be on the PATH. The format serves
// as the file's extension, from which sox picks the encoding.
std::string HalfASecondAs(const std::string& format) {
  const std::string file = Folders::Writable() / ("beep." + format);
  EXPECT_EQ(std::system(("sox -n -r 22050 -b 16 '" + file + "' synth 0.5 2>/dev/null").c_str()), 0);
  return ReadFile(file).value();
}

class AudioTest : public Testing::EngineTest {
 protected:
  // Runs after a failed assertion too, so one test's driver never reaches the next.
  ~AudioTest() override { unsetenv("SDL_AUDIODRIVER"); }

  const Node node = Node::Create("sound");
  const Ref<AudioSource> source =
      node.Add<AudioSource>(AudioClip::Decode("beep", HalfASecondAs("ogg")));
};

TEST_F(AudioTest, AClipKnowsItsLength) {
  EXPECT_EQ(source->clip->seconds, 0.5);
  EXPECT_EQ(AudioClip::Decode("wav", HalfASecondAs("wav"))->seconds, 0.5);
  EXPECT_FALSE(AudioClip::Decode("cut", source->clip->bytes.substr(0, 42)));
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
  // The sound began at 0.2 s and had played 0.2 s when paused. With 0.29 s more it stands at 0.49
  // of 0.5 s, so the next frame ends it.
  Wait(0.29);
  EXPECT_TRUE(source->IsPlaying());
  RunFrames();
  EXPECT_FALSE(source->IsPlaying());

  source->SetMuted(true);
  source->PlayOneShot(source->clip);
  source->PlayDelayed(0.1);
  source->Stop();
  Wait(1);
  // Two entries only: the delayed start was stopped before its 0.1 s were up. The one-shot is
  // noted at volume 0 because the source is muted, and at 0.4 + 1 + 0.29 s plus one frame of 0.01
  // s.
  EXPECT_THAT(Audio::PlayedSilently(), ElementsAre(FieldsAre("beep", 0.25f, false, DoubleEq(0.2)),
                                                   FieldsAre("beep", 0, false, DoubleEq(1.7))));
}

// ALSA would write eight lines of its search to standard error; a card of that name exists nowhere.
TEST_F(AudioTest, WithoutASoundCardTheLogSaysSoInOneLine) {
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  setenv("AUDIODEV", "no-such-card", 1);
  testing::internal::CaptureStderr();
  const bool opened = Audio::OpenDevice();
  const std::string written = testing::internal::GetCapturedStderr();
  // The fixture clears only SDL_AUDIODRIVER, so this one is cleared here, ahead of any assertion
  // that could leave the test.
  unsetenv("AUDIODEV");

  EXPECT_FALSE(opened);
  EXPECT_EQ(written, "");
  ASSERT_EQ(log.size(), 1);
  EXPECT_EQ(log[0].level, LogLevel::Warning);
  EXPECT_THAT(log[0].text, testing::StartsWith("no sound device, so the game is silent: "));
}

TEST_F(AudioTest, ADeviceSearchedForAsideIsTheOneThatPlays) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  int silences = 0;
  Audio::OpenDeviceAside([&] { ++silences; });
  ASSERT_TRUE(Audio::OpenDevice());
  EXPECT_TRUE(Audio::OpenDevice());
  source->Play();
  Wait(0.2);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_TRUE(Audio::PlayedSilently().empty());
  EXPECT_EQ(silences, 0);
}

TEST_F(AudioTest, WithoutADeviceASearchAsideTellsSoOnceInAFrame) {
  setenv("SDL_AUDIODRIVER", "none-such", 1);
  int silences = 0;
  Audio::OpenDeviceAside([&] { ++silences; });
  // The search ends on its own thread, in real time.
  for (int frame = 0; frame < 1000 && silences == 0; ++frame) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // The callback is awaited over frames as well as real time; 1000 rounds of 2 ms bound the wait
    // if it never comes.
    RunFrames();
  }
  EXPECT_EQ(silences, 1);
  EXPECT_FALSE(Audio::OpenDevice());
  // Asking again after the failed search does not report the silence a second time.
  EXPECT_EQ(silences, 1);
  EXPECT_THAT(log.back().text, testing::StartsWith("no sound device, so the game is silent: "));
}

TEST_F(AudioTest, ALoopPlaysUntilItsNodeGoesOnEitherDevice) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  source->loop = true;
  // The round without a device must come first, since the second opens one that stays open.
  for (const bool opened : {false, true}) {
    ASSERT_TRUE(!opened || Audio::OpenDevice());
    const Ref<AudioSource> music = node.Clone().Get<AudioSource>();
    music->Play();
    // Four times the clip's length, so only a loop can still be playing.
    Wait(2);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FALSE(source->IsPlaying());
    music->GetNode().DestroyNow();
    EXPECT_FALSE(music->IsPlaying());
  }
  // Only the round without a device is noted, and its repeats add no entries.
  EXPECT_EQ(Audio::PlayedSilently().size(), 1);
}

}  // namespace
}  // namespace Engine
