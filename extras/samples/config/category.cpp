#include "samples/config/category.h"

#include <sstream>

#include "core/text/format.h"

namespace ZoModel {

void ACategory::BeginInit() {
  records.clear();
  dict.clear();
  std::istringstream text(ConfigHelper::GetText(ShortTypeName(ConfigType())));
  for (std::string line; std::getline(text, line);) {
    try {
      if (!Trim(line).empty()) {
        Add(Parse(Trim(line)));
      }
    } catch (const std::exception&) {
      std::throw_with_nested(FormatError("parser json fail: " + line));
    }
  }
}

void ACategory::Add(const Ref<const IConfig>& record) {
  if (!dict.emplace(record->Id, record).second) {
    throw std::invalid_argument(Format("the id {0} is taken", record->Id));
  }
  records.push_back(record);
}

Ref<const IConfig> ACategory::TryGet(int64_t id) const {
  const auto entry = dict.find(id);
  return entry == dict.end() ? nullptr : entry->second;
}

}  // namespace ZoModel
