#pragma once
// An embedded web page of the table. The browser engine is loaded the first time the page is
// navigated, not before; until then, and wherever a page cannot be shown, the widget paints our
// own blank state. The page never shows a context menu.
#include <QString>
#include <QWidget>

namespace zq {

class WebPageView : public QWidget {
  Q_OBJECT
 public:
  explicit WebPageView(QWidget* parent);
  ~WebPageView() override;

  // Loads the address (the logic has checked it; an address that is not http or https is
  // refused here too and reported as a navigation error).
  void navigate(const QString& url);
  // The address last navigated to (empty before).
  const QString& address() const { return address_; }

 signals:
  void documentComplete();
  void downloadComplete();
  void navigateError();

 private:
  QString address_;
};

}  // namespace zq
