// A veteran at one of the two card tables.
#pragma once

#include "core/text/format.h"
#include "game_support/game_test.h"
#include "proto/game/activities.h"
#include "ui/services/pictures.h"

namespace ZoHotfix {

// Paths start below the table's window.
class CardTableTest : public Testing::GameTest {
 protected:
  explicit CardTableTest(std::string window) : window(std::move(window)) {}

  Node At(const std::string& path) const { return Find(window).Find(path); }
  bool Shows(const std::string& path) const { return At(path).IsActive(); }
  std::string Reads(const std::string& path) const { return TextOf(window + "/" + path); }
  void Press(const std::string& path) { TapAndWait(window + "/" + path); }
  // The node is looked up once, before the waiting starts, so it must already exist, though
  // hidden. One created during the wait would not be noticed.
  bool Appears(const std::string& path, double seconds = 5) {
    return WaitUntil([node = At(path)] { return node.IsActive(); }, seconds);
  }

  template <class Message>
  void Push(const Message& message) {
    // The short wait lets the client handle the message before the test reads the window.
    Me().Push(message);
    Wait(0.05);
  }

  // The code that the card's pictures spell; 0 while it lies face down.
  int CardAt(const std::string& path) const {
    if (!Shows(path + "/Show") || Shows(path + "/UnShow")) {
      return 0;
    }
    const auto bears = [&](const char* image, const std::string& sign) {
      return At(path).Find<Image>(image)->sprite == PictureOf("Prefabs/Poker/plist_puke_" + sign);
    };
    for (int suit = 1; suit <= 4; ++suit) {
      // The suit's picture is tested in the loop condition, so a wrong suit is left at once. The
      // value picture differs only by suit % 2, so it cannot tell suit 1 from 3; both pictures
      // together give, say, 305 for suit 3, rank 5.
      for (int rank = 1; rank <= 13 && bears("Show/BigHua", Format("color_big_{0}", suit));
           ++rank) {
        if (bears("Show/Value", Format("value_{0}_{1}", suit % 2, rank))) {
          return suit * 100 + rank;
        }
      }
    }
    // Face up, but matching no card: kept apart from 0, which means face down.
    return -1;
  }

  std::vector<int> HandAt(const std::string& path) const {
    std::vector<int> hand;
    // Slots count from 1 and the vector from 0, so slot 2 is hand[1].
    for (int slot = 1; slot <= 5; ++slot) {
      hand.push_back(CardAt(Format("{0}/{1}", path, slot)));
    }
    return hand;
  }

  // These are the server side's balances, against which the client's figures are compared.
  int64_t Gold() { return Me().Count(Server::kGold); }
  int64_t RedDiamonds() { return Me().Count(Server::kRedDiamond); }

 private:
  std::string window;
};

}  // namespace ZoHotfix
