#include "core/text/dumper.h"

namespace ZoModel {

void Dumper::BeginRecord(std::string& text, const std::type_info& type) {
  text.append("<").append(ShortTypeName(type)).append(">{");
}

void Dumper::EndRecord(std::string& text) {
  text += '}';
}

}  // namespace ZoModel
