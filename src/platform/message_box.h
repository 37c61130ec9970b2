#pragma once
#include <QString>

namespace zq {

// A modal box with one OK button.
class MessageBox {
 public:
  virtual ~MessageBox() = default;
  virtual void show(const QString& title, const QString& text) = 0;
};

// ZQ_MESSAGE_BOX=stderr in the environment writes the box to the error output instead, for
// tests that run the whole program.
class QtMessageBox final : public MessageBox {
 public:
  void show(const QString& title, const QString& text) override;
};

}  // namespace zq
