#pragma once
// The widgets of the prize bar, the cigarette shop, the explanation panel, the ranking panel
// with its button, the own-prize banner and its digits, and the scrolling banner, bound to
// their controls.
#include <QWidget>
#include <array>

namespace zq {

class Client;
class ControlBinder;
class moveWord;
class PictureBox;

struct PrizePanels {
  QWidget* table;      // Pic1
  QWidget* prizeBar;   // Pic_prize
  QWidget* shop;       // Pic_buy
  QWidget* chipInfo;   // Pic_chipinfo
  QWidget* prizeSort;  // Pic_prizesort
};

// The rows of the ranking panel, painted over its picture.
class PrizeSortTexts : public QWidget {
  Q_OBJECT
 public:
  PrizeSortTexts(Client& c, QWidget* panel);
  ~PrizeSortTexts() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Client& c_;
};

// Binds the prize controls and installs the banner service; the returned banner lives under
// the table picture.
moveWord* bindPrizeWidgets(Client& c, ControlBinder& binder, const PrizePanels& panels);

}  // namespace zq
