#include "engine/text/line_breaks.h"

namespace Engine {
namespace {

constexpr std::u32string_view kClosing = U"，。、；：？！）】》」』〉〕”’…％～,.;:?!)]}%";
constexpr std::u32string_view kOpening = U"（【《「『〈〔“‘￥([{";
constexpr char32_t kFirstCjk = 0x2E80;

bool MayBreakBetween(char32_t before, char32_t after) {
  if (after == U' ' || kClosing.find(after) != kClosing.npos ||
      kOpening.find(before) != kOpening.npos) {
    return false;
  }
  return before == U' ' || before >= kFirstCjk || after >= kFirstCjk;
}

}  // namespace

std::vector<LineRange> BreakLines(std::u32string_view text, std::span<const float> advances,
                                  float width) {
  std::vector<LineRange> lines;
  size_t begin = 0;
  size_t lastChance = 0;
  float used = 0;
  const auto endLine = [&](size_t end, size_t next) {
    lines.push_back({begin, end});
    begin = next;
    used = 0;
  };

  for (size_t i = 0; i < text.size();) {
    if (i > begin && MayBreakBetween(text[i - 1], text[i])) {
      lastChance = i;
    }
    if (text[i] == U'\n') {
      endLine(i, i + 1);
      i = begin;
    } else if (i > begin && text[i] != U' ' && used + advances[i] > width) {
      const size_t next = lastChance > begin ? lastChance : i;
      size_t end = next;
      while (end > begin && text[end - 1] == U' ') {
        --end;
      }
      endLine(end, next);
      i = begin;
    } else {
      used += advances[i++];
    }
  }
  lines.push_back({begin, text.size()});
  return lines;
}

}  // namespace Engine
