// What the game fetches over HTTP: the notice, head pictures and the signed product list.

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "standin/catalogue/pilots.h"
#include "standin/features/charge.h"
#include "standin/game/digest.h"
#include "standin/game/game_server.h"
#include "standin/http/http_server.h"

namespace Server {

namespace {

constexpr int kNotFound = 404;
constexpr const char* kNoticePath = "/update/Orvalet_main/notice.txt";

constexpr const char* kNotice =
    "亲爱的飞行员，欢迎来到星际战场！\n"
    "\n"
    "【新手上路】\n"
    "选择游客登录，向导会带你挖开第一座藏宝矿洞。\n"
    "\n"
    "【畅玩全部内容】\n"
    "用账号 veteran 登录（无需密码），即可拥有充足的金币、宝珠和全部炮台。\n"
    "\n"
    "【温馨提示】\n"
    "这是本机的体验服务器：充值与提现均为模拟，不涉及真实金钱，进度在退出后不会保留。";

// Opens the file anew for each request, so a picture replaced on disk shows up without a restart.
HttpAnswer HeadPicture(const std::filesystem::path& file) {
  std::ifstream picture(file, std::ios::binary);
  if (!picture) {
    return {.status = kNotFound};
  }
  return {.body = std::string(std::istreambuf_iterator<char>(picture), {})};
}

// The digest covers the fields in exactly this order, as in "channelId=1&ts=2&gameId=3&key=K". The
// form is taken by value because looking up a missing field with [] inserts it as empty text.
bool IsSigned(std::map<std::string, std::string> form, const std::string& key) {
  return form["sign"] == Digest(fmt::format("channelId={}&ts={}&gameId={}&key={}",
                                            form["channelId"], form["ts"], form["gameId"], key));
}

// The ordered JSON type writes keys in the order they are given here.
HttpAnswer ProductList(const HttpRequest& request, const std::string& key) {
  using Json = nlohmann::ordered_json;
  // A bad signature is reported by code 0 in the body, with the HTTP status left at its default.
  if (!IsSigned(request.fields, key)) {
    return {.body = Json{{"code", 0}, {"msg", "签名错误"}}.dump()};
  }
  // Made an array from the start, so that a catalogue without pearl packs gives [] and not null.
  Json products = Json::array();
  for (const Good& good : AllGoods()) {
    if (good.IsPearlPack()) {
      products.push_back({{"Id", good.id},
                          {"name", good.name},
                          {"price", good.yuan},
                          {"expand", good.ItemsJson()},
                          {"gold", good.gold}});
    }
  }
  return {.body = Json{{"code", 1}, {"data", products}}.dump()};
}

}  // namespace

void AddWebPages(GameServer& server) {
  HttpServer& http = server.Http();
  http.Route(kNoticePath, [](const HttpRequest&) { return HttpAnswer{.body = kNotice}; });
  // The handler holds its own copy of the key and passes it on with each request.
  http.Route(kProductListPath, [key = server.Options().signKey](const HttpRequest& request) {
    return ProductList(request, key);
  });
  for (int head = 1; head <= kHeadCount; ++head) {
    const auto file = server.Options().heads / fmt::format("{}.png", head);
    // Captures the path by value, since the loop's variable is gone by the time a request comes.
    http.Route(HeadPath(head), [file](const HttpRequest&) { return HeadPicture(file); });
  }
}

}  // namespace Server
