// What a server process is started with: an entity that is stored together with its components.
#pragma once

#include "core/components/entity.h"
#include "core/helpers/app_type.h"
#include "net/transport/network_helper.h"

namespace ZoModel {

struct StartConfig : Entity {
  static void VisitFields(auto& self, auto&& visit) {
    visit(Field{"AppId"}, self.AppId);
    visit(Field{"AppType"}, self.AppType);
    visit(Field{"ServerIP"}, self.ServerIP);
  }

  int32_t AppId = 0;
  ZoModel::AppType AppType = AppType::None;
  std::string ServerIP;
};

struct AConfigComponent : Component, ISerializeToEntity, HideInHierarchy {};

struct InnerConfig : AConfigComponent {
  static void VisitFields(auto& self, auto&& visit) { visit(Field{"Address"}, self.Address); }

  void EndInit() override { IPEndPoint = NetworkHelper::ToIPEndPoint(Address); }

  // "ip:port"
  std::string Address;
  Engine::IPEndPoint IPEndPoint;
};

struct OuterConfig : AConfigComponent {
  static void VisitFields(auto& self, auto&& visit) {
    visit(Field{"Address"}, self.Address);
    visit(Field{"Address2"}, self.Address2);
  }

  std::string Address;
  std::string Address2;
};

struct ClientConfig : AConfigComponent {
  static void VisitFields(auto& self, auto&& visit) { visit(Field{"Address"}, self.Address); }

  std::string Address;
};

struct HttpConfig : AConfigComponent {
  static void VisitFields(auto& self, auto&& visit) {
    visit(Field{"Url"}, self.Url);
    visit(Field{"AppId"}, self.AppId);
    visit(Field{"AppKey", Secrecy::Secret}, self.AppKey);
    visit(Field{"ManagerSystemUrl"}, self.ManagerSystemUrl);
  }

  std::string Url;
  int32_t AppId = 0;
  std::string AppKey;
  std::string ManagerSystemUrl;
};

struct DBConfig : AConfigComponent {
  static void VisitFields(auto& self, auto&& visit) {
    visit(Field{"ConnectionString", Secrecy::Secret}, self.ConnectionString);
    visit(Field{"DBName"}, self.DBName);
  }

  std::string ConnectionString;
  std::string DBName;
};

struct RunServerConfig : AConfigComponent {
  static void VisitFields(auto& self, auto&& visit) { visit(Field{"IP"}, self.IP); }

  std::string IP;
};

}  // namespace ZoModel
