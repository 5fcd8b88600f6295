#include "core/text/date_time.h"

#include <algorithm>
#include <chrono>

#include "core/text/format.h"
#include "engine/clock.h"

namespace ZoModel {
namespace {

namespace chrono = std::chrono;

// 9999-12-31 23:59:59
constexpr int64_t kLastUnixSecond = 253'402'300'799;
constexpr int64_t kSecondsPerHour = 3600;
constexpr int64_t kHoursPerDay = 24;

chrono::sys_days DayOf(int64_t milliseconds) {
  return chrono::floor<chrono::days>(chrono::sys_time(chrono::milliseconds(milliseconds)));
}

int64_t MidnightOf(chrono::sys_days day) {
  return chrono::milliseconds(day.time_since_epoch()).count();
}

TimeSpan LocalOffset() {
  return TimeSpan::FromSeconds(Clock::LocalOffset().count());
}

// Takes a text apart from the front, and remembers whether anything was amiss.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : rest(text) {}

  bool Skip(std::string_view oneOf) {
    const bool isThere = !rest.empty() && oneOf.find(rest.front()) != std::string_view::npos;
    rest.remove_prefix(isThere ? 1 : 0);
    return isThere;
  }

  void Expect(std::string_view oneOf) { isSound &= Skip(oneOf); }

  std::string_view Digits() {
    const std::string_view digits = rest.substr(0, rest.find_first_not_of("0123456789"));
    rest.remove_prefix(digits.size());
    isSound &= !digits.empty();
    return digits;
  }

  int Number(int lowest, int highest) {
    const int number = ParseInt(Digits()).value_or(-1);
    isSound &= number >= lowest && number <= highest;
    return isSound ? number : lowest;
  }

  bool IsSoundAndAtEnd() const { return isSound && rest.empty(); }

 private:
  std::string_view rest;
  bool isSound = true;
};

chrono::year_month_day ScanDate(Scanner& scanner) {
  const int year = scanner.Number(1, 9999);
  scanner.Expect("-/");
  const int month = scanner.Number(1, 12);
  scanner.Expect("-/");
  return chrono::year(year) / month / scanner.Number(1, 31);
}

TimeSpan ScanTime(Scanner& scanner) {
  chrono::milliseconds time = chrono::hours(scanner.Number(0, 23));
  scanner.Expect(":");
  time += chrono::minutes(scanner.Number(0, 59));
  if (scanner.Skip(":")) {
    time += chrono::seconds(scanner.Number(0, 59));
    if (scanner.Skip(".")) {
      time += chrono::milliseconds(*ParseInt(PadRight(scanner.Digits().substr(0, 3), 3, '0')));
    }
  }
  return TimeSpan::FromMilliseconds(time.count());
}

}  // namespace

DateTime DateTime::Now() {
  return DateTime(Clock::UtcMilliseconds()) + LocalOffset();
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
  return DateTime() + TimeSpan::FromSeconds(std::clamp<int64_t>(seconds, 0, kLastUnixSecond)) +
         LocalOffset();
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  Scanner scanner(Trim(text));
  const chrono::year_month_day date = ScanDate(scanner);
  const TimeSpan time = scanner.Skip(" T") ? ScanTime(scanner) : TimeSpan();
  if (!scanner.IsSoundAndAtEnd() || !date.ok()) {
    return std::nullopt;
  }
  return DateTime(MidnightOf(date)) + time;
}

int DateTime::Year() const {
  return static_cast<int>(chrono::year_month_day(DayOf(milliseconds)).year());
}

int DateTime::Month() const {
  return static_cast<unsigned>(chrono::year_month_day(DayOf(milliseconds)).month());
}

int DateTime::Day() const {
  return static_cast<unsigned>(chrono::year_month_day(DayOf(milliseconds)).day());
}

Weekday DateTime::DayOfWeek() const {
  return static_cast<Weekday>(chrono::weekday(DayOf(milliseconds)).c_encoding());
}

DateTime DateTime::Date() const {
  return DateTime(MidnightOf(DayOf(milliseconds)));
}

std::string DurationInWords(int64_t seconds, WholeDays days) {
  seconds = std::max<int64_t>(seconds, 0);
  const int64_t hours = seconds / kSecondsPerHour;
  const int64_t shownHours = days == WholeDays::InHours ? hours : hours % kHoursPerDay;
  std::string words =
      Format("{0}时{1}分{2}秒", shownHours, seconds % kSecondsPerHour / 60, seconds % 60);
  return days == WholeDays::Named ? Format("{0}天", hours / kHoursPerDay) + words : words;
}

std::string DurationWithColons(int64_t seconds, FirstUnit first) {
  seconds = std::max<int64_t>(seconds, 0);
  const bool hasHours = first == FirstUnit::Hours;
  const int64_t minutes = hasHours ? seconds % kSecondsPerHour / 60 : seconds / 60;
  const std::string hours = hasHours ? ZeroPadded(seconds / kSecondsPerHour, 2) + ":" : "";
  return hours + ZeroPadded(minutes, 2) + ":" + ZeroPadded(seconds % 60, 2);
}

std::string DateTime::ToString(std::string_view pattern) const {
  std::string text;
  while (!pattern.empty()) {
    const std::string_view run = pattern.substr(0, pattern.find_first_not_of(pattern.front()));
    const std::optional<int> part = PartFor(run.front());
    text += part ? ZeroPadded(*part, static_cast<int>(run.size())) : std::string(run);
    pattern.remove_prefix(run.size());
  }
  return text;
}

std::optional<int> DateTime::PartFor(char letter) const {
  switch (letter) {
    case 'y':
      return Year();
    case 'M':
      return Month();
    case 'd':
      return Day();
    case 'H':
      return Hour();
    case 'm':
      return Minute();
    case 's':
      return Second();
    default:
      return std::nullopt;
  }
}

}  // namespace ZoModel
