/*
 * Each added value or file is appended to `parts` as finished multipart text, which Upload closes
 * and posts. One boundary, fixed at construction, separates the parts and is named in the
 * request's header, so the two match.
 */
#include "shell/http/http_web_form.h"

#include <fmt/format.h>

#include "engine/clock.h"
#include "shell/files/file_helper.h"
#include "shell/http/http_client.h"

namespace KwFramework::Http {

namespace {

// In units of 100 ns since the year 1.
int64_t LocalTicks() {
  constexpr int64_t kTicksPerMillisecond = 10'000;
  constexpr int64_t kTicksAt1970 = 621'355'968'000'000'000;
  const int64_t local =
      Clock::UtcMilliseconds() + std::chrono::milliseconds(Clock::LocalOffset()).count();
  // One millisecond after 1970 began, local time, adds 10,000 to the base.
  return kTicksAt1970 + local * kTicksPerMillisecond;
}

// As browsers do, so that a name cannot end its quotes or its header line.
std::string Escaped(std::string_view name) {
  std::string escaped;
  for (const char letter : name) {
    const bool isSpecial = letter == '"' || letter == '\r' || letter == '\n';
    // A quote becomes %22, a carriage return %0D and a line feed %0A. The cast makes fmt print a
    // number rather than a character.
    escaped += isSpecial ? fmt::format("%{:02X}", int{letter}) : std::string(1, letter);
  }
  return escaped;
}

}  // namespace

HttpWebForm::HttpWebForm()
    : boundary(fmt::format("---------------------------{:x}", LocalTicks())) {}

void HttpWebForm::AddFieldValue(std::string_view name, std::string_view value) {
  parts += fmt::format("--{}\r\nContent-Disposition: form-data; name=\"{}\"\r\n\r\n{}\r\n",
                       boundary, Escaped(name), value);
}

void HttpWebForm::AddFileValue(std::string_view name, const std::filesystem::path& filePath,
                               std::string_view contentType) {
  // The type goes into its header line unescaped, hence the check.
  if (contentType.find_first_of("\r\n") != std::string_view::npos) {
    throw std::invalid_argument("a content type cannot have a line break");
  }
  // The file is read before anything is appended, so a failed read leaves the form as it was.
  parts += fmt::format(
      "--{}\r\nContent-Disposition: form-data; name=\"{}\"; filename=\"{}\"\r\n"
      "Content-Type: {}\r\n\r\n{}\r\n",
      boundary, Escaped(name), Escaped(filePath.filename().string()), contentType,
      FileHelper::ReadAllBytes(filePath));
}

std::string HttpWebForm::MergeContent() const {
  // The two hyphens after the boundary mark the end. `parts` stays open, so more can be added
  // afterwards.
  return parts + "--" + boundary + "--\r\n";
}

ZoTask<std::string> HttpWebForm::Upload(const std::string& url) const {
  const auto client = MakeRef<HttpClient>();
  // The header names the boundary without the two hyphens that precede it in the body.
  client->SetHeader("Content-Type", "multipart/form-data; boundary=" + boundary);
  return client->UploadData(url, MergeContent());
}

}  // namespace KwFramework::Http
