/*
 * Checks the message codec byte by byte, and the pool that it can take used records from. Hex
 * turns readable text into bytes, and ExpectWire uses it to compare a message with its wire form
 * in both directions. The other codec tests cover what only a reader meets: unusual but legal
 * forms, malformed bodies, broken text and messages that are decoded into again.
 */
#include "proto/codec.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "proto/message_pool.h"
#include "proto/messages.h"

namespace ZoHotfix {
namespace {

using Proto::Bytes;
using Proto::Decode;
using Proto::Encode;

Bytes Hex(const std::string& text) {
  Bytes bytes;
  std::istringstream digits(text);
  // Extracted as an int, since a uint8_t would be read as a single character. Reading stops at the
  // first token that is not hexadecimal.
  for (int byte = 0; digits >> std::hex >> byte;) {
    bytes.push_back(static_cast<uint8_t>(byte));
  }
  return bytes;
}

template <class T>
void ExpectWire(const T& message, const std::string& hex) {
  SCOPED_TRACE(T::kFullName);
  EXPECT_EQ(Encode(message), Hex(hex));
  EXPECT_EQ(Decode<T>(Hex(hex)), message);
}

// The stand-in shares the schema, so only bytes written out by hand notice a renumbered field.
TEST(Codec, SpeaksTheServersBytes) {
  ExpectWire(C2G_Heartbeat{}, "");
  // 12 is field 2 with a length, here 4 bytes. D0 05 is 720, or 90 * 8 + 0: field 90 as a varint.
  // RpcId is declared first but written last, as fields go out in the order of their numbers.
  ExpectWire(A1001_GetUserInfo_G2C{.RpcId = 3, .BagInfos = {{.ItemId = 1, .Count = 5}}},
             "12 04 08 01 10 05 D0 05 03");
  // A record that is present but empty is written with length 0, which keeps it apart from an
  // absent one.
  ExpectWire(A1001_GetUserInfo_G2C{.ActorId = 1, .User = User{}}, "0A 00 F0 05 01");
  ExpectWire(A0002_Login_C2R{.LoginType = 4, .DataStr = "abc"}, "08 04 1A 03 61 62 63");
  ExpectWire(C2M_TestActorRequest{.ActorId = 5}, "D8 05 05");
  // Negative zero counts as the default and is not written. The comparison after decoding still
  // holds, since 0.0 equals -0.0.
  ExpectWire(ZoModel::Frame_ClickMap{.Id = 1, .X = 1, .Y = -0.0F}, "0D 00 00 80 3F F0 05 01");
  ExpectWire(Actor_ExchangeItem{.ExchangeId = 3050, .ExchangeNum = 1, .Type = 2},
             "08 EA 17 10 01 20 02");
  // A negative int32 is extended to 64 bits and so takes ten bytes.
  ExpectWire(Actor_UseItem{.ItemId = -1}, "08 FF FF FF FF FF FF FF FF FF 01");
  ExpectWire(C2L_GetGreenGift{.RpcId = 1, .UserId = 5, .Code = 3}, "08 03 D0 05 01 D8 05 05");
  ExpectWire(Actor_DianShiChengJinDataRefresh{.FinalPrice = 88, .FinalPercent = 25},
             "10 19 F8 01 58");
  ExpectWire(Actor_SellKuang{.AllSellGold = 1, .Red = 2}, "08 01 18 02");
  ExpectWire(G2C_GetLobbyMapInfo{.LobbyMapInfos = {{}}}, "12 00");
  ExpectWire(Actor_TreasureReward{.Erorr = 1, .Message = "a"}, "D8 05 01 E2 05 01 61");
  ExpectWire(Actor_ChargeChouAction{.Percent = 0.25}, "21 00 00 00 00 00 00 D0 3F");
  // The 05 counts bytes, not elements: 1220 is 9 * 128 + 68 and becomes C4 09. A zero inside a
  // list is written, unlike a zero field.
  ExpectWire(Actor_GetBlindBoxData{.ChargeIds = {0, 1220, 1221}}, "22 05 00 C4 09 C5 09");
  ExpectWire(Actor_SpaceWarRecords{.Records = {"", "a"}}, "12 00 12 01 61");
  // The length is given because the text would otherwise end at its first zero. The FF comes back
  // unchanged, as this field holds bytes and not text.
  ExpectWire(MiltaryRecordData{.Data = std::string("\0\xFF", 2)}, "12 02 00 FF");
}

// The first body gives one list in three pieces: a 1, a packed run of 2 and 3, and a 4. In the
// second, 78 to 7D are the wire types of field 15, and 0A offers ItemId with a length instead of a
// varint, so it is skipped and stays 0.
TEST(Codec, ReadsEveryLegalForm) {
  // Packed and unpacked.
  EXPECT_THAT(Decode<Actor_BuyKuang>(Hex("08 01 0A 02 02 03 08 04")).UserKuangList,
              testing::ElementsAre(1, 2, 3, 4));
  // Unknown fields of each wire type, a known number with the wrong one, and a field twice.
  EXPECT_EQ(Decode<Actor_UseItem>(Hex("78 01 79 0 0 0 0 0 0 0 0 7A 01 00 7B 08 09 7C 7D 0 0 0 0 "
                                      "0A 01 07 10 01 10 02")),
            Actor_UseItem{.Num = 2});
  // A second record replaces the first.
  EXPECT_EQ(*Decode<A1001_GetUserInfo_G2C>(Hex("0A 02 10 07 0A 02 18 09")).User, User{.Gold = 9});
}

TEST(Codec, RefusesMalformedBodies) {
  std::string deepGroups;
  // Every group is properly closed, so the depth of 65 is the only reason to refuse it.
  for (int i = 0; i < 65; ++i) {
    deepGroups = "7B " + deepGroups + " 7C";
  }
  // Among them are a varint of more than ten bytes, field number 0, an end without a start, a
  // length of 4294967295, and a group 15 closed by the end of group 16 (84 01).
  for (const std::string& hex : std::vector<std::string>{
           "08", "08 80", "08 FF FF FF FF FF FF FF FF FF FF 01",        // varints
           "00", "01 0 0 0 0 0 0 0 0", "7C", "7E", "80",                // tags
           "12 05 08 01", "12 01 08 01", "12 FF FF FF FF 0F",           // records
           "12 02 12 01 61", "12 02 21 00", "E2 05 02 61", "7A 02 00",  // fields
           "7B", "7B 08 01", "7B 08 01 84 01", deepGroups}) {           // groups
    EXPECT_THROW(Decode<Actor_NewPlaneGroup>(Hex(hex)), Proto::DecodeError) << hex;
  }
  EXPECT_THROW(Decode<Actor_BuyKuang>(Hex("0A 03 01 02")), Proto::DecodeError);
}

TEST(Codec, RepairsInvalidUtf8) {
  // A sequence that starts well and breaks off gives one replacement, as E9 95 does. In ED A0 80
  // the A0 may not follow ED, so each of the three bytes gets its own.
  const std::pair<std::string, std::string> cases[] = {
      {"a机长😀", "a机长😀"},
      {"12345678\xFFz", "12345678\uFFFDz"},
      {"机\xE9\x95", "机\uFFFD"},
      {"\xC0\xAF", "\uFFFD\uFFFD"},
      {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},
      {"\xF4\x90z", "\uFFFD\uFFFDz"},
  };
  for (const auto& [sent, read] : cases) {
    EXPECT_EQ(Decode<User>(Encode(User{.NickName = sent, .Gold = 1})),
              (User{.NickName = read, .Gold = 1}));
  }
}

// The messages shrink to nothing and then grow again, while `reused` and the pool carry over from
// one to the next. A field that was not reset would show up in a later comparison.
TEST(Codec, LeavesNothingOfTheLastMessageInReusedRecords) {
  const ItemInfo item{.ItemId = 1, .Name = "a name that is too long to be inline", .Gold = 2};
  const ProtoUserMail mail{.MailId = 1, .Title = "t", .IsGet = true, .ItemRewards = {item, item}};
  const Actor_GetUserMail pushes[] = {
      {.Error = 1, .Message = "m", .Mails = {mail, mail, mail}},
      {.Mails = {{.ItemRewards = {{}}}}},
      {},
      {.Mails = {{}, {.ItemRewards = {{}, {}, {}}}, {}, {}}},
  };
  Proto::MessagePool pool;
  Actor_GetUserMail reused;
  for (const Actor_GetUserMail& push : pushes) {
    Decode(Encode(push), reused, &pool);
    EXPECT_EQ(reused, push);
  }
}

TEST(Codec, AnAbsentRecordThrowsWhenRead) {
  A1001_GetUserInfo_G2C answer{.User = User{.Gold = 5}};
  EXPECT_EQ(answer.User->Gold, 5);
  // An empty body is a valid message, and decoding it clears the User that was there.
  Decode({}, answer);
  EXPECT_FALSE(answer.User);
  EXPECT_THROW(static_cast<void>(answer.User->Gold), std::bad_optional_access);
  EXPECT_THROW(*answer.User, std::bad_optional_access);
}

TEST(MessagePool, HandsBackTheOldestAndDropsWhatDoesNotFit) {
  constexpr int kCapacity = Proto::MessagePool::kCapacity;
  Proto::MessagePool pool;
  // One item goes in and out first, so the pool is filled from a used state and not from a fresh
  // one.
  pool.Recycle(ItemInfo{});
  pool.Fetch<ItemInfo>();
  for (int id = 1; id <= kCapacity + 1; ++id) {
    pool.Recycle(ItemInfo{.ItemId = id});
  }
  // Items are kept by type: a BagInfo comes out new although the pool is full of ItemInfo.
  EXPECT_EQ(pool.Fetch<BagInfo>(), BagInfo{});
  for (int id = 1; id <= kCapacity; ++id) {
    EXPECT_EQ(pool.Fetch<ItemInfo>().ItemId, id);
  }
  // With the pool empty a default item is made, which also shows that the item with id kCapacity +
  // 1 was dropped.
  EXPECT_EQ(pool.Fetch<ItemInfo>(), ItemInfo{});
}

}  // namespace
}  // namespace ZoHotfix
