#pragma once
// The message box as a real modal window.
#include "platform/message_box.h"

namespace zq {

class QtMessageBox final : public MessageBox {
 public:
  void show(const QString& title, const QString& text) override;
};

}  // namespace zq
