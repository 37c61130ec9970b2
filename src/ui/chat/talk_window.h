#pragma once
// The chat log window: a small frameless window over the table following the Client's Talk
// model, its log list Text1 on the background and the header strip Label1 that closes it. The
// list follows its lines to the last one; its keys go to the log's handlers (Alt then C).
#include <QListWidget>

#include "ui/score/score_windows.h"

namespace zq {

class TalkWindow final : public SmallWindow {
  Q_OBJECT
 public:
  TalkWindow(Client& c, QWidget* owner);

  QListWidget* Text1 = nullptr;
  TextLabel* Label1 = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
};

}  // namespace zq
