// The numbers and names that a login is made of.
#pragma once

#include <string_view>

namespace ZoHotfix {

namespace LoginType {
inline constexpr int Editor = 1;
inline constexpr int Tourist = 2;
// With the token that an earlier WechatCode login stored.
inline constexpr int WeChat = 3;
// With an account's name.
inline constexpr int Voucher = 4;
inline constexpr int WechatCode = 5;
inline constexpr int MuMaYi = 6;
inline constexpr int Phone = 7;
// With the token that the last login stored.
inline constexpr int Token = 8;
}  // namespace LoginType

namespace PlatformType {
inline constexpr int None = 0;
inline constexpr int Android = 1;
inline constexpr int IOS = 2;
inline constexpr int PC = 3;
}  // namespace PlatformType

namespace GlobalConstant {
inline constexpr char ParameteSeparator = '|';
// Keys of the credential store.
inline constexpr std::string_view LoginVoucher = "LoginVoucher";
inline constexpr std::string_view LoginToken = "LoginToken";
inline constexpr std::string_view WechatLoginToken = "WechatLoginToken";

inline constexpr std::string_view UrlJionRoomParametName = "roomId";
inline constexpr std::string_view RichGameFirstIn = "RichGameFirstIn";
}  // namespace GlobalConstant

}  // namespace ZoHotfix
