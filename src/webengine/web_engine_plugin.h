#pragma once
// The browser engine behind the table's web pages, kept in a plug-in of its own: the program
// loads it the first time a page is navigated, so a start-up that shows no page never pays
// for the engine. The plug-in makes page views; a view reports its loads through callbacks.
#include <QUrl>
#include <QWidget>
#include <QtPlugin>
#include <functional>

namespace zq {

// What a page view reports, on the user-interface thread.
struct WebEngineEvents {
  std::function<void()> loaded;  // the page and its document are complete
  std::function<void()> failed;  // the address could not be loaded (or answered an error)
};

class WebEngineView {
 public:
  virtual ~WebEngineView() = default;
  // The view's widget; its parent owns it (and this object with it).
  virtual QWidget* widget() = 0;
  // Loads the address; only http and https addresses are followed, in this load and in every
  // navigation the page starts by itself.
  virtual void load(const QUrl& url) = 0;
};

class WebEngineFactory {
 public:
  virtual ~WebEngineFactory() = default;
  // A new page view under parent with no context menu and no error page of its own.
  virtual WebEngineView* createView(QWidget* parent, WebEngineEvents events) = 0;
};

}  // namespace zq

#define ZQ_WEB_ENGINE_FACTORY_IID "org.zarquen.WebEngineFactory/1"
Q_DECLARE_INTERFACE(zq::WebEngineFactory, ZQ_WEB_ENGINE_FACTORY_IID)
