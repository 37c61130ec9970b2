#pragma once
// A hall link whose hall the test sets up: it records what the client posts and sends, and
// lets the test give the hall's orders.
#include <QString>
#include <vector>

#include "platform/hall_link.h"

namespace zq::test {

class FakeHallLink final : public HallLink {
 public:
  bool find(const QString& title) override {
    lookups.push_back(title);
    return there(title);
  }
  bool post(const QString& title, const HallMessage& m) override {
    lookups.push_back(title);
    if (!there(title)) return false;
    posted.push_back(m.msg);
    return true;
  }
  HallSendResult send(const QString& title, const HallMessage& m) override {
    lookups.push_back(title);
    if (!there(title)) return HallSendResult::NoHall;
    sent.push_back(m);
    return answers ? HallSendResult::Handled : HallSendResult::NoAnswer;
  }

  // The hall gives an order, as the event loop would deliver it.
  void order(uint32_t msg, int32_t wParam = 0, int32_t lParam = 0) {
    if (onMessage) onMessage({msg, wParam, lParam});
  }

  QString hallTitle = QStringLiteral("Hall");  // the title of the hall that is running
  bool hallThere = true;
  bool answers = true;           // the hall echoes sent messages
  std::vector<QString> lookups;  // every title the client looked for
  std::vector<uint32_t> posted;  // numbers of the messages posted
  std::vector<HallMessage> sent;

 private:
  bool there(const QString& title) const { return hallThere && title == hallTitle; }
};

}  // namespace zq::test
