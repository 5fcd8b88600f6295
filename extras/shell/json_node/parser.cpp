// Reading: texts into nodes, and paths to the nodes that they name.
#include <algorithm>
#include <cctype>
#include <charconv>

#include "shell/json_node/my_json.h"

namespace MyJson {

namespace {

constexpr size_t kNone = std::string_view::npos;

// Every read of a letter passes this check. It also catches a cursor of npos, which the searches
// in PeekPast and PassQuote leave behind when they find nothing.
char Peek(const ScanObj& scan) {
  if (scan.seed >= scan.json.size()) {
    throw JsonError("the JSON text ends too early");
  }
  return scan.json[scan.seed];
}

char Take(ScanObj& scan) {
  const char letter = Peek(scan);
  ++scan.seed;
  return letter;
}

// Passes over whatever is `skipped`, and returns the letter at which the cursor then stands.
char PeekPast(ScanObj& scan, std::string_view skipped) {
  scan.seed = scan.json.find_first_not_of(skipped, scan.seed);
  return Peek(scan);
}

NodePtr ScanValue(ScanObj& scan) {
  // Bounds the recursion through arrays and objects, so that a long run of '[' ends in an
  // exception and not in a stack overflow. A plain value counts as a level too.
  if (++scan.depth > ScanObj::kMaxDepth) {
    throw JsonError("the JSON text is nested too deeply");
  }
  // Callers have skipped the blanks already, so ScanFirst returns a node here and not null.
  NodePtr node = ScanFirst(Peek(scan));
  node->Scan(scan);
  --scan.depth;
  return node;
}

// Moves behind the next quote or closing brace; false for the brace, which ends an object anywhere.
bool PassQuote(ScanObj& scan) {
  scan.seed = scan.json.find_first_of("\"}", scan.seed);
  return Take(scan) == '"';
}

template <class Number>
Number ToNumber(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r";
  // For a text of blanks alone the search gives npos, which min cuts to the size. In the next line
  // npos + 1 wraps to 0, so the text ends up empty and from_chars refuses it.
  text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
  text = text.substr(0, text.find_last_not_of(kBlanks) + 1);
  // from_chars accepts a minus but no plus sign.
  const std::string_view digits = text.substr(text.starts_with('+') ? 1 : 0);
  Number number{};
  const auto [end, error] = std::from_chars(digits.begin(), digits.end(), number);
  // from_chars would also take the words "inf" and "nan".
  if (error != std::errc() || end != digits.end() || digits.find('n') != kNone) {
    throw JsonError("not a number: " + std::string(text));
  }
  return number;
}

// Cuts the opening letter, what it encloses and the `closing` one off the front of the path.
std::string_view TakeEnclosed(std::string_view& path, char closing) {
  const size_t end = path.find(closing, 1);
  if (end == kNone) {
    throw JsonError("the path is not closed: " + std::string(path));
  }
  // For the path "[1].c" and ']', `end` is 2: the result is "1" and ".c" stays in the path.
  return std::exchange(path, path.substr(end + 1)).substr(1, end - 1);
}

// Cuts the next key off the path: quoted, in brackets, or bare up to the next '.' or '['. From
// "a.b[1]" it returns "a" and leaves ".b[1]"; the dot is skipped by the next call. Quotes allow a
// key that contains dots.
std::string_view TakeKey(std::string_view& path) {
  const size_t first = path.find_first_not_of(". ");
  if (first == kNone) {
    throw JsonError("the path has no key");
  }
  path.remove_prefix(first);
  if (path.starts_with('"')) {
    return TakeEnclosed(path, '"');
  }
  if (path.starts_with('[')) {
    std::string_view inside = TakeEnclosed(path, ']');
    const size_t quote = inside.find('"');
    if (quote == kNone) {
      return inside;
    }
    inside.remove_prefix(quote);
    return TakeEnclosed(inside, '"');
  }
  const size_t end = std::min(path.find_first_of("[."), path.size());
  return std::exchange(path, path.substr(end)).substr(0, end);
}

}  // namespace

NodePtr Parse(std::string_view json) {
  ScanObj scan{json};
  return Scan(scan);
}

NodePtr Scan(ScanObj& scan) {
  const size_t first = scan.json.find_first_not_of(" \t\r\n");
  if (first == kNone) {
    return nullptr;
  }
  // The search began at the front of the text, so an earlier `seed` has no effect.
  scan.seed = first;
  return ScanValue(scan);
}

NodePtr ScanFirst(char c) {
  switch (c) {
    case '\t':
    case '\n':
    case '\r':
    case ' ':
      return nullptr;
    case '"':
      return std::make_unique<JsonNode_ValueString>();
    case '[':
      return std::make_unique<JsonNode_Array>();
    case '{':
      return std::make_unique<JsonNode_Object>();
    default:
      return std::make_unique<JsonNode_ValueNumber>();
  }
}

void JsonNode_ValueNumber::Scan(ScanObj& scan) {
  const size_t end = std::min(scan.json.find_first_of(" ,]}", scan.seed), scan.json.size());
  std::string word;
  // The letters are unsigned because tolower is undefined for negative values. Lower case lets
  // "TRUE" and "Null" match below.
  for (const unsigned char letter : scan.json.substr(scan.seed, end - scan.seed)) {
    if (letter != '\n') {
      word += static_cast<char>(std::tolower(letter));
    }
  }
  scan.seed = end;
  // So that a literal may end a line of a file with Windows line ends, as a number may.
  word.erase(word.find_last_not_of("\t\r") + 1);
  if (word == "true" || word == "false") {
    SetValue(word == "true");
  } else if (word == "null") {
    // Resets the value and both flags, which SetNull alone would not do.
    SetValue(0.0);
    SetNull();
  } else {
    SetValue(ToNumber<double>(word));
  }
}

void JsonNode_ValueString::Scan(ScanObj& scan) {
  Take(scan);
  value.clear();
  for (char letter = Take(scan); letter != '"'; letter = Take(scan)) {
    // A backslash only shields the next letter: \" does not end the string, and \n yields a plain
    // n.
    value += letter == '\\' ? Take(scan) : letter;
  }
}

void JsonNode_Array::Scan(ScanObj& scan) {
  Take(scan);
  // Commas count as blanks, so "[1,,2]" has two elements.
  while (PeekPast(scan, ", \t\r\n") != ']') {
    elements.push_back(ScanValue(scan));
  }
  Take(scan);
}

void JsonNode_Object::Scan(ScanObj& scan) {
  Take(scan);
  while (PassQuote(scan)) {
    const size_t first = scan.seed;
    // A brace inside the key ends the object, so {"a} reads as an empty one.
    if (!PassQuote(scan)) {
      return;
    }
    // The cursor stands one behind the closing quote, hence the - 1.
    std::string key(scan.json.substr(first, scan.seed - 1 - first));
    // A key without a value is dropped. The brace is not consumed here; the loop's PassQuote takes
    // it and ends the object.
    if (PeekPast(scan, ",: \t\r\n") == '}') {
      continue;
    }
    if (Find(key)) {
      throw JsonError("the JSON object repeats the key " + key);
    }
    members.emplace_back(std::move(key), ScanValue(scan));
  }
}

IJsonNode* JsonNode_Array::Get(std::string_view path) {
  const size_t bracket = path.find('[');
  if (bracket == kNone) {
    return IJsonNode::Get(path);
  }
  path.remove_prefix(bracket);
  const int index = ToNumber<int>(TakeEnclosed(path, ']'));
  // Reading a signed index lets "[-1]" give null like any index out of range, while "[x]" throws
  // in ToNumber.
  return index >= 0 && index < std::ssize(elements) ? elements[index]->Get(path) : nullptr;
}

IJsonNode* JsonNode_Object::Get(std::string_view path) {
  if (path.empty()) {
    return this;
  }
  // TakeKey also shortens `path`, so the member below receives only the rest.
  const NodePtr* member = Find(TakeKey(path));
  return member ? (*member)->Get(path) : nullptr;
}

}  // namespace MyJson
