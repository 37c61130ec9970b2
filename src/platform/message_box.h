#pragma once
#include <QString>

namespace zq {

// A modal box with one OK button.
class MessageBox {
 public:
  virtual ~MessageBox() = default;
  virtual void show(const QString& title, const QString& text) = 0;
};

class QtMessageBox final : public MessageBox {
 public:
  void show(const QString& title, const QString& text) override;
};

}  // namespace zq
