#pragma once
// What the stand-in hall does, step by step, from its command line or a script file:
//   after MSG         wait until the client posts MSG (one not matched by an earlier "after")
//   order MSG [W [L]] give the client an order
//   sleep MS          pause
//   close             the hall goes away: it stops listening and drops the client
// Steps are separated by ';' or new lines; '#' starts a comment. MSG is a number (0x303) or a
// name: the client's connecting, logged-in, left, playing, busy, hand-start, restore, minimize;
// the hall's connect, leave, leave-now, ask-playing.
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>
#include <vector>

#include "hall_server.h"

namespace zq::hallsim {

struct ScriptStep {
  enum Kind { After, Order, Sleep, Close } kind = After;
  HallMessage message;
  bool anyWParam = true;  // "after": whether wParam must match too
  int ms = 0;
};

// The steps of a script; nothing and the reason when a line cannot be read.
std::optional<std::vector<ScriptStep>> parseScript(const QString& text, QString* error);

// The name of a message from the client, for printing.
QString clientMessageName(const HallMessage& m);

class ScriptRunner {
 public:
  ScriptRunner(HallServer& hall, std::vector<ScriptStep> steps,
               std::function<void(const QString&)> print);
  void start() { advance(); }
  // A message from the client: it may be what an "after" step waits for.
  void received(const HallMessage& m);
  bool done() const { return next_ >= steps_.size(); }

 private:
  void advance();
  bool run(const ScriptStep& step);

  HallServer& hall_;
  std::vector<ScriptStep> steps_;
  std::function<void(const QString&)> print_;
  size_t next_ = 0;
  std::vector<HallMessage> received_;
  size_t matched_ = 0;  // received messages before this one are behind us
  QTimer sleep_;
  bool sleeping_ = false;
};

}  // namespace zq::hallsim
