#pragma once
// Jade tasks and the jade show. The task file is read at start-up and at every table reset;
// after a hand the server's jade number is shown on the jade frame, the own-prize show and the
// settlement board follow, and a press of the start button finishes what is still to show in
// 2-second phases that end in the ready message. Every step runs from the 50 ms main tick,
// which calls the step of each flag that is set.
#include <QString>
#include <functional>

namespace zq {

class Client;
class PrizePool;
class SpriteControl;

class JadeShow {
 public:
  JadeShow(Client& c, PrizePool& prizePool, std::function<void()> sendReady);

  void initJadeTask();
  void hideJadeTask();
  // Message 95 sub-kind 7 with a jade number above 0: the number on the jade frame.
  void showJadeNum();
  // The start button: what still shows is finished and the end phases begin.
  void showJadeDigits();
  // Main-tick steps: 5 s after the jade number; the board 2 s after the settlement when
  // nothing else shows; the end phases every 2 s, the last one sending the ready message.
  void showJadeTaskStep();
  void showJadeTaskFinish();
  void endJadeTaskShow();

 private:
  void clearJadeShow();
  void armEndPhases(int64_t now);
  // The jade number on the digit row, its last character on the last element.
  void putJadeNumOnRow();
  void pauseAndHideJadeDigits();
  void pauseAndHidePrizeDigits();
  void showPrizeBanner();
  void placeBoard();
  SpriteControl& jadeDigit(int i);

  Client& c_;
  PrizePool& prizePool_;
  std::function<void()> sendReady_;
};

}  // namespace zq
