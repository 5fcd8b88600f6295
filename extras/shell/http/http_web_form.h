// A multipart form (RFC 7578) of fields and files.
#pragma once

#include <filesystem>
#include <string>

#include "core/tasks/task.h"

namespace KwFramework::Http {

class HttpWebForm {
 public:
  HttpWebForm();

  void AddFieldValue(std::string_view name, std::string_view value);
  // Throws when the file cannot be read, or the content type has a line break.
  void AddFileValue(std::string_view name, const std::filesystem::path& filePath,
                    std::string_view contentType);

  // The parts so far, and the closing one.
  std::string MergeContent() const;
  // Gives the answer's bytes.
  ZoTask<std::string> Upload(const std::string& url) const;

  const std::string boundary;

 private:
  std::string parts;
};

}  // namespace KwFramework::Http
