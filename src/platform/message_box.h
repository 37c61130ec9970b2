#pragma once
#include <QString>

namespace zq {

// The title of the program's warning boxes.
inline constexpr char kWarningTitle[] = "警告";

// A modal box with one OK button.
class MessageBox {
 public:
  virtual ~MessageBox() = default;
  virtual void show(const QString& title, const QString& text) = 0;
};

// Writes the box to the error output and goes on as if it had been answered: for tests that
// run the whole program and cannot press OK.
class StderrMessageBox final : public MessageBox {
 public:
  void show(const QString& title, const QString& text) override;
};

}  // namespace zq
