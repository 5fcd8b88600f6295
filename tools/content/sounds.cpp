/*
 * Reads a sound recipe line by line and appends sox commands to a job. Layers are queued as soon
 * as they are read, while the notes of a voice pile up in memory until the end. Finish then
 * renders each voice that has notes and mixes all tracks into the job's output, so it has to come
 * after the last Read. Lines depend on earlier ones: a voice must be declared before it plays, and
 * a tempo governs only the notes that follow it.
 */
#include "content/sounds.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <ranges>
#include <span>
#include <sstream>

#include "content/element.h"
#include "content/expression.h"

namespace Content {
namespace {

using Arguments = std::vector<std::string>;
using Line = std::span<const std::string>;

constexpr double kSampleRate = 44100;
constexpr double kAttackSeconds = 0.006;
// The share of a note's length in which it dies away.
constexpr double kRelease = 0.7;

void Append(Arguments& to, Line more) {
  to.insert(to.end(), more.begin(), more.end());
}

// Repeatable, and quiet unless it fails.
Arguments Sox(const Arguments& files, Line effects) {
  Arguments arguments{"sox", "-R", "-V1"};
  Append(arguments, files);
  Append(arguments, effects);
  return arguments;
}

Arguments Synthesise(const std::string& file, Line effects) {
  return Sox({"-r", fmt::format("{}", kSampleRate), "-c", "1", "-n", file}, effects);
}

// Of a note such as "A4", "F#3" or "Bb2".
double Hertz(std::string_view note) {
  // The index of a letter is its number of semitones above C, with dots for the black keys; A sits
  // at 9. "F#3" gives 5 + 1 - 9 = -3 semitones from A and one octave below the fourth, so 440 *
  // 2^(-1.25), about 185 Hz.
  constexpr std::string_view kScale = "C.D.EF.G.A.B";
  if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') {
    throw std::invalid_argument(fmt::format("'{}' is no note", note));
  }
  const int accidental = note[1] == '#' ? 1 : note[1] == 'b' ? -1 : 0;
  const double octave = ToNumber(note.substr(accidental == 0 ? 1 : 2));
  const double fromA = static_cast<double>(kScale.find(note[0])) + accidental - 9;
  return 440 * std::exp2(octave - 4 + fromA / 12);
}

struct Voice {
  std::string origin;
  std::string wave;
  Arguments effects;
  // One chain of effects a note, which sox plays one after the other.
  Arguments notes;
  // Where the next note starts, counted from the beginning of the voice.
  double seconds = 0;
};

class Recipe {
 public:
  explicit Recipe(Job& job) : job(job) {}

  // `line` must hold a word, since the first is read unchecked. A keyword with the wrong number of
  // words falls through to the voice names and from there to the error.
  void Read(Line line, const std::string& origin) {
    const std::string& keyword = line.front();
    const Line rest = line.subspan(1);
    if (keyword == "layer" && !rest.empty()) {
      job.commands.push_back({origin, Synthesise(AddTrack(), rest)});
    } else if (keyword == "tempo" && rest.size() == 1) {
      // A tempo of 120 makes a step of 0.5 seconds. The lower bound of 1 keeps zero and negative
      // tempos out of the division.
      stepSeconds = 60 / std::max(1.0, ToNumber(rest[0]));
    } else if (keyword == "voice" && rest.size() >= 2) {
      voices[rest[0]] = {origin, rest[1], Arguments(rest.begin() + 2, rest.end())};
    } else if (keyword == "master") {
      Append(master, rest);
    } else if (voices.contains(keyword) && !rest.empty()) {
      Play(voices[keyword], rest);
    } else {
      throw std::invalid_argument(fmt::format("cannot read this '{}' line", keyword));
    }
  }

  void Finish(const std::string& origin) {
    for (const auto& [name, voice] : voices) {
      if (!voice.notes.empty()) {
        const std::string track = AddTrack();
        const std::string dry = track + ".dry.wav";
        job.commands.push_back({voice.origin, Synthesise(dry, voice.notes)});
        // The effects run over the finished track in a pass of their own, so an echo can ring on
        // from one note into the next.
        job.commands.push_back({voice.origin, Sox({dry, track}, voice.effects)});
      }
    }
    if (tracks.empty()) {
      throw SourceError(origin, "the recipe makes no sound");
    }
    // Mixing takes two inputs or more, so a single track goes without "-m".
    Arguments files(tracks.size() > 1 ? 1 : 0, "-m");
    for (const std::string& track : tracks) {
      // With an explicit volume sox does not scale the inputs down by their number when it mixes.
      Append(files, Arguments{"-v", "1", track});
    }
    files.push_back(job.output);
    job.commands.push_back({origin, Sox(files, master)});
  }

 private:
  std::string AddTrack() {
    return tracks.emplace_back(fmt::format("{}.{}.wav", job.scratch.string(), tracks.size()));
  }

  void Play(Voice& voice, Line notes) const {
    // A last word such as "x4" is the repeat count and is not played. Without one the line plays
    // once.
    const bool repeats = notes.back().starts_with('x');
    const double times = repeats ? ToNumber(notes.back().substr(1)) : 1;
    for (int turn = 0; turn < times; ++turn) {
      for (const std::string& note : notes.first(notes.size() - (repeats ? 1 : 0))) {
        if (note != "|") {
          AddNote(voice, note);
        }
      }
    }
  }

  // "C4", "C4:2" for two steps, "C4+E4" for a chord, "-" for a rest.
  void AddNote(Voice& voice, std::string_view note) const {
    const size_t colon = note.find(':');
    const double seconds =
        stepSeconds * (colon == note.npos ? 1 : ToNumber(note.substr(colon + 1)));
    // Counting from the start keeps rounding from pulling the voices apart.
    const auto start = std::lround(voice.seconds * kSampleRate);
    voice.seconds += seconds;
    // The length is the distance between two rounded positions. At tempo 130 a step is 20353.85
    // samples, so four notes last 20354, 20354, 20354 and 20353, which add up to the rounded total
    // of 81415.
    const std::string length = fmt::format("{}s", std::lround(voice.seconds * kSampleRate) - start);

    std::string chain = voice.notes.empty() ? "" : ":";
    const std::string_view pitches = note.substr(0, colon);
    if (pitches == "-") {
      // A rest is rendered as a silent tone, so that it still takes up its time.
      chain += fmt::format(" synth {} sine 0", length);
    } else {
      std::string_view combine = "create";
      for (const auto pitch : std::views::split(pitches, '+')) {
        chain += fmt::format(" synth {} {} {} {:.2f}", length, voice.wave, combine,
                             Hertz({pitch.begin(), pitch.end()}));
        // The first pitch creates the signal and the others are mixed into it. With a sine wave
        // and the default step, "C4+E4" gives "synth 11025s sine create 261.63 synth 11025s sine
        // mix 329.63".
        combine = "mix";
      }
      chain +=
          fmt::format(" fade t {} {} {:.4f} vol 0.5", kAttackSeconds, length, seconds * kRelease);
    }
    Append(voice.notes, Words(chain));
  }

  Job& job;
  double stepSeconds = 0.25;
  std::map<std::string, Voice> voices;
  Arguments tracks;
  Arguments master;
};

}  // namespace

void PlanSound(Job& job, const std::string& file) {
  Recipe recipe(job);
  std::istringstream lines(job.input);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    const std::string origin = fmt::format("{}:{}", file, number);
    const Arguments words = Words(line);
    try {
      // Skipping blank lines here is also what gives Read its first word.
      if (!words.empty() && !words.front().starts_with('#')) {
        recipe.Read(words, origin);
      }
    } catch (const std::invalid_argument& fault) {
      throw SourceError(origin, fault.what());
    }
  }
  recipe.Finish(file + ":1");
}

}  // namespace Content
