// The rows of the configuration database's design tables. The game takes these values from its
// server, and opens none of the tables.
#pragma once

#include <string>

#include "core/fields.h"
#include "core/namespaces.h"

namespace Tavrel::Data {

struct TB_DaySign {
  int32_t Id = 0;
  int32_t Type = 0;
  int32_t Day = 0;
  int32_t ItemID = 0;
  int32_t Num = 0;
  std::string Remark;

  static void VisitFields(auto& self, auto&& visit) {
    visit(Field{"Id"}, self.Id);
    visit(Field{"Type"}, self.Type);
    visit(Field{"Day"}, self.Day);
    visit(Field{"ItemID"}, self.ItemID);
    visit(Field{"Num"}, self.Num);
    visit(Field{"Remark"}, self.Remark);
  }
};

struct TB_Exchange {
  int32_t Id = 0;
  int32_t ItemID = 0;
  double ItemNum = 0;
  std::string ItemName;
  std::string Description;
  int32_t ExchangeItemID = 0;
  int32_t ExchangeItemNum = 0;
  int32_t VIPLimit = 0;
  int32_t DayLimit = 0;
  int32_t DayStock = 0;
  int32_t TotalStock = 0;

  static void VisitFields(auto& self, auto&& visit) {
    visit(Field{"Id"}, self.Id);
    visit(Field{"ItemID"}, self.ItemID);
    visit(Field{"ItemNum"}, self.ItemNum);
    visit(Field{"ItemName"}, self.ItemName);
    visit(Field{"Description"}, self.Description);
    visit(Field{"ExchangeItemID"}, self.ExchangeItemID);
    visit(Field{"ExchangeItemNum"}, self.ExchangeItemNum);
    visit(Field{"VIPLimit"}, self.VIPLimit);
    visit(Field{"DayLimit"}, self.DayLimit);
    visit(Field{"DayStock"}, self.DayStock);
    visit(Field{"TotalStock"}, self.TotalStock);
  }
};

struct TB_LobbyMap {
  int32_t Id = 0;

  static void VisitFields(auto& self, auto&& visit) { visit(Field{"Id"}, self.Id); }
};

struct TB_MapMonster {
  int32_t Id = 0;

  static void VisitFields(auto& self, auto&& visit) { visit(Field{"Id"}, self.Id); }
};

struct TB_Monster {
  int32_t Id = 0;
  std::string Name;
  std::string Template;
  double blood = 0;

  static void VisitFields(auto& self, auto&& visit) {
    visit(Field{"Id"}, self.Id);
    visit(Field{"Name"}, self.Name);
    visit(Field{"Template"}, self.Template);
    visit(Field{"blood"}, self.blood);
  }
};

struct TB_NewSevenDaySign {
  int32_t Id = 0;
  int32_t Day = 0;
  int32_t ItemID = 0;
  int32_t Num = 0;
  std::string Remark;

  static void VisitFields(auto& self, auto&& visit) {
    visit(Field{"Id"}, self.Id);
    visit(Field{"Day"}, self.Day);
    visit(Field{"ItemID"}, self.ItemID);
    visit(Field{"Num"}, self.Num);
    visit(Field{"Remark"}, self.Remark);
  }
};

struct TB_UnitConfig {
  int32_t Id = 0;
  std::string Name;
  std::string Desc;
  int32_t Position = 0;
  int32_t Height = 0;
  int32_t Weight = 0;

  static void VisitFields(auto& self, auto&& visit) {
    visit(Field{"Id"}, self.Id);
    visit(Field{"Name"}, self.Name);
    visit(Field{"Desc"}, self.Desc);
    visit(Field{"Position"}, self.Position);
    visit(Field{"Height"}, self.Height);
    visit(Field{"Weight"}, self.Weight);
  }
};

struct TB_Weapon {
  int32_t Id = 0;

  static void VisitFields(auto& self, auto&& visit) { visit(Field{"Id"}, self.Id); }
};

}  // namespace Tavrel::Data
