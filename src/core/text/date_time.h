// Dates and times as the server writes them and the player reads them: local, without a zone.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/namespaces.h"

namespace ZoModel {

class TimeSpan {
 public:
  constexpr TimeSpan() = default;

  static constexpr TimeSpan FromMilliseconds(int64_t count) { return TimeSpan(count); }
  static constexpr TimeSpan FromSeconds(int64_t count) { return TimeSpan(count * 1000); }
  static constexpr TimeSpan FromMinutes(int64_t count) { return FromSeconds(count * 60); }
  static constexpr TimeSpan FromHours(int64_t count) { return FromMinutes(count * 60); }
  static constexpr TimeSpan FromDays(int64_t count) { return FromHours(count * 24); }

  // The whole span in one unit, cut off towards zero.
  constexpr int64_t TotalMilliseconds() const { return milliseconds; }
  constexpr int64_t TotalSeconds() const { return milliseconds / 1000; }
  constexpr int64_t TotalMinutes() const { return TotalSeconds() / 60; }
  constexpr int64_t TotalHours() const { return TotalMinutes() / 60; }

  // The parts of a countdown. Each has the span's sign.
  constexpr int64_t Days() const { return TotalHours() / 24; }
  constexpr int Hours() const { return static_cast<int>(TotalHours() % 24); }
  constexpr int Minutes() const { return static_cast<int>(TotalMinutes() % 60); }
  constexpr int Seconds() const { return static_cast<int>(TotalSeconds() % 60); }

  auto operator<=>(const TimeSpan&) const = default;

 private:
  constexpr explicit TimeSpan(int64_t milliseconds) : milliseconds(milliseconds) {}

  int64_t milliseconds = 0;
};

// What the words of a duration make of its whole days.
enum class WholeDays {
  InHours,  // "25时0分0秒"
  Dropped,  // "1时0分0秒": what is left of the last day
  Named,    // "1天1时0分0秒"
};

// "1时2分5秒", no number with a leading zero. A negative count reads as none.
std::string DurationInWords(int64_t seconds, WholeDays days = WholeDays::InHours);

// The unit of the first number of a duration with colons, which has no upper limit.
enum class FirstUnit { Minutes, Hours };

// "02:05", or "01:02:05" from hours. A negative count reads as none.
std::string DurationWithColons(int64_t seconds, FirstUnit first);

enum class Weekday { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
 public:
  static constexpr std::string_view kUsualForm = "yyyy-MM-dd HH:mm:ss";

  // 1970-01-01 00:00:00
  DateTime() = default;

  static DateTime Now();
  // The local time at a moment that is given in seconds since 1970 UTC.
  static DateTime FromUnixSeconds(int64_t seconds);

  // Year, month and day with "-" or "/" between them; then, if present, a blank or "T" and
  // "H:mm", "H:mm:ss" or "H:mm:ss.fff". Nothing for any other text or for a day that never was.
  static std::optional<DateTime> Parse(std::string_view text);

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return TimeOfDay().Hours(); }
  int Minute() const { return TimeOfDay().Minutes(); }
  int Second() const { return TimeOfDay().Seconds(); }
  Weekday DayOfWeek() const;

  // The midnight at which its day began.
  DateTime Date() const;
  TimeSpan TimeOfDay() const { return *this - Date(); }

  // Replaces each run of y, M, d, H, m or s by its number, in at least as many digits.
  std::string ToString(std::string_view pattern = kUsualForm) const;

  DateTime operator+(TimeSpan span) const {
    return DateTime(milliseconds + span.TotalMilliseconds());
  }
  DateTime operator-(TimeSpan span) const {
    return DateTime(milliseconds - span.TotalMilliseconds());
  }
  TimeSpan operator-(DateTime earlier) const {
    return TimeSpan::FromMilliseconds(milliseconds - earlier.milliseconds);
  }
  auto operator<=>(const DateTime&) const = default;

 private:
  explicit DateTime(int64_t milliseconds) : milliseconds(milliseconds) {}

  std::optional<int> PartFor(char letter) const;

  int64_t milliseconds = 0;
};

}  // namespace ZoModel
