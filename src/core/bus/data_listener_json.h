// A service whose keys are the fields of records, and which can be written out as JSON.
#pragma once

#include <unordered_map>

#include "core/bus/data_listener.h"
#include "core/text/json_helper.h"

namespace KwFramework::DataListener {

class DataListener_Json : public ADataListener {
 public:
  // Publishes each field under its name.
  template <Record T>
  void SetMap(const T& record) {
    T::VisitFields(record, [this]<class Member>(Field field, const Member& member) {
      writers[std::string(field.name)] =
          field.secrecy == Secrecy::Secret ? &WriteMask : &Write<Member>;
      Publish(field.name, member);
    });
  }

  // A value is null unless it has the type of its key's field.
  std::string Tojson() {
    Document document(Document::Kind::Object);
    for (const std::string& name : GetDataNames()) {
      document.Add(name, writers.contains(name) ? writers[name](GetData(name)) : Document());
    }
    return WriteJson(document);
  }

 private:
  template <class Member>
  static Document Write(const Value& value) {
    using Parameter = ParameterOf<Member>;
    return Parameter::Fits(value) ? Document::From(Parameter::Read(value), Secrets::Hide)
                                  : Document();
  }
  static Document WriteMask(const Value&) { return Document::From(kSecretMask); }

  std::unordered_map<std::string, Document (*)(const Value&)> writers;
};

}  // namespace KwFramework::DataListener
