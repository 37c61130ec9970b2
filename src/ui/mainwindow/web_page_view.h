#pragma once
// An embedded web page of the table. The browser engine is a plug-in loaded the first time a
// page is navigated, not before; until a page has loaded, and whenever it cannot be shown (the
// engine is missing, the address is refused or fails), the widget paints our own blank state,
// never an error page. The page never shows a context menu.
#include <QString>
#include <QWidget>

namespace zq {

class WebEngineView;

class WebPageView : public QWidget {
  Q_OBJECT
 public:
  explicit WebPageView(QWidget* parent);
  ~WebPageView() override;

  // Loads the address. An address that is not http or https is refused: it never reaches the
  // engine and is reported as a navigation error, as is an engine that cannot be loaded.
  void navigate(const QString& url);
  // The address last navigated to (empty before).
  const QString& address() const { return address_; }
  // True while the engine's view shows a loaded page; false in the blank state.
  bool showsPage() const;
  // The engine's widget once made (nullptr before the first accepted address).
  QWidget* engineWidget() const;

  // The engine plug-in's file (the program folder's by default). Set before the first page.
  static void setEnginePlugin(const QString& path);
  // True when the engine plug-in is loaded (nothing loads it but a navigation).
  static bool engineLoaded();

 signals:
  void documentComplete();
  void downloadComplete();
  void navigateError();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void pageLoaded();
  void pageFailed();
  // Reported after the caller's own steps, as the engine reports its loads.
  void reportErrorLater();

  QString address_;
  WebEngineView* engine_ = nullptr;
  bool failed_ = false;  // the last navigation failed: its page stays blank
};

}  // namespace zq
