#include <httplib.h>

#include "standin/catalogue/pilots.h"
#include "standin_test.h"

namespace Server {
namespace {

using testing::HasSubstr;
using WebPagesTest = StandinTest;

TEST_F(WebPagesTest, TheProductListIsOnlyForThoseWhoKnowTheKey) {
  // Posts the same signature with different values of ts. The signature covers ts, so it fits "1"
  // and is refused for "2".
  const auto post = [&](const std::string& ts) {
    const httplib::Params form = {{"gameId", "1008"},
                                  {"channelId", "1000"},
                                  {"ts", ts},
                                  {"sign", "4d2c003b6990fba0ff1b6712f5fcca56"}};
    return httplib::Client(standin.Http().Url()).Post("/Product/list", form)->body;
  };
  EXPECT_THAT(post("1"), HasSubstr(R"({"code":1,"data":[{"Id":1001,)"));
  EXPECT_THAT(post("2"), HasSubstr(R"("code":0)"));
}

TEST_F(WebPagesTest, APilotsIconIsAPicture) {
  const std::string site = standin.Http().Url();
  // The icon is a full address, and the client wants only the path after the site.
  const std::string path = Pilot(server, 7).Icon.substr(site.size());
  EXPECT_THAT(httplib::Client(site).Get(path)->body, testing::StartsWith("\x89PNG"));
}

}  // namespace
}  // namespace Server
