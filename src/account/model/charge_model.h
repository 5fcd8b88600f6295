// The goods that are sold for money or pearls. The payment server's JSON has these names.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/fields.h"
#include "ui/services/item_get_component.h"

namespace ZoHotfix {

struct ChargeModel {
  struct Charge {
    // The [item id, count] pairs of `expand`, each of them two long. A malformed text is logged
    // and gives none.
    RewardPairs Items() const;
    // The same, and then the gold if there is any.
    RewardPairs Rewards() const;

    // What the good costs when it is paid for with pearls.
    int64_t PearlPrice() const;

    // What orders, purchase records and look-ups go by.
    int32_t ChargeId = 0;
    // The product list's name for the same number.
    int32_t Id = 0;
    std::string name;
    // In yuan.
    double price = 0;
    std::string expand;
    std::string productDesc;
    int64_t gold = 0;
    std::string remark;

    static void VisitFields(auto& self, auto&& visit) {
      visit(Field{"ChargeId"}, self.ChargeId);
      visit(Field{"Id"}, self.Id);
      visit(Field{"name"}, self.name);
      visit(Field{"price"}, self.price);
      visit(Field{"expand"}, self.expand);
      visit(Field{"productDesc"}, self.productDesc);
      visit(Field{"gold"}, self.gold);
      visit(Field{"remark"}, self.remark);
    }
  };

  bool IsAccepted() const { return code == 1 && !msg; }

  int32_t code = 0;
  std::optional<std::string> msg;
  std::vector<Charge> data;

  static void VisitFields(auto& self, auto&& visit) {
    visit(Field{"code"}, self.code);
    visit(Field{"msg"}, self.msg);
    visit(Field{"data"}, self.data);
  }
};

using Charge = ChargeModel::Charge;

}  // namespace ZoHotfix
