// A table of configuration records, read from a text that is named as the records' class and has
// one JSON object a line.
#pragma once

#include <typeindex>
#include <unordered_map>

#include "samples/config/config_helper.h"

namespace ZoModel {

struct IConfig {
  int64_t Id = 0;
};

class ACategory {
 public:
  virtual ~ACategory() = default;

  // Reads the records afresh. Throws at the first bad line or repeated id.
  void BeginInit();
  // For what a category works out from its records.
  virtual void EndInit() {}

  virtual const std::type_info& ConfigType() const = 0;
  // The first. Throws when there is none.
  Ref<const IConfig> GetOne() const { return records.at(0); }
  // In the order of their lines.
  const std::vector<Ref<const IConfig>>& GetAll() const { return records; }
  // Empty when there is no such record.
  Ref<const IConfig> TryGet(int64_t id) const;

 private:
  virtual Ref<const IConfig> Parse(std::string_view line) const = 0;
  void Add(const Ref<const IConfig>& record);

  std::vector<Ref<const IConfig>> records;
  std::unordered_map<int64_t, Ref<const IConfig>> dict;
};

template <std::derived_from<IConfig> T>
class ACategoryOf : public ACategory {
 public:
  const std::type_info& ConfigType() const final { return typeid(T); }

 private:
  Ref<const IConfig> Parse(std::string_view line) const final {
    return MakeRef<T>(ConfigHelper::ToObject<T>(line));
  }
};

}  // namespace ZoModel
