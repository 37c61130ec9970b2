#pragma once
// The widgets inside the match panel and the ranking panel, bound to their controls, and the
// ranking page printed on the ranking panel's surface.
#include <QWidget>

namespace zq {

class Client;
class ControlBinder;

// The ranking page as the logic printed it, painted over the ranking panel's background and
// under its labels.
class SortListPrint : public QWidget {
  Q_OBJECT
 public:
  SortListPrint(Client& c, QWidget* panel);
  ~SortListPrint() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Client& c_;
};

// Binds every control of the two panels to a widget on its panel (the last-instance lines on
// their box), with the alignments the panels are designed with.
void bindMatchWidgets(Client& c, ControlBinder& binder, QWidget* matchPanel, QWidget* sortPanel);

}  // namespace zq
