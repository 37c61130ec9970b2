// The browser engine plug-in on Qt WebEngine.
#include "webengine/web_engine_plugin.h"

#include <QObject>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace zq {

namespace {

bool isWebScheme(const QUrl& url) {
  return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

// A page that follows only web addresses, whatever its links or scripts ask for.
class WebOnlyPage final : public QWebEnginePage {
 public:
  using QWebEnginePage::QWebEnginePage;

 protected:
  // Returning false cancels the navigation, so other schemes are dropped without leaving the
  // current page.
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
    return isWebScheme(url);
  }
};

// One object is both the widget and the plug-in's view interface, so deleting the widget ends
// both.
class EngineView final : public QWebEngineView, public WebEngineView {
 public:
  EngineView(QWidget* parent, WebEngineEvents events)
      : QWebEngineView(parent), events_(std::move(events)) {
    // The page is set before settings() is read: the settings belong to the current page, and
    // those of the default page would be lost with it.
    setPage(new WebOnlyPage(this));
    setContextMenuPolicy(Qt::NoContextMenu);
    QWebEngineSettings* s = settings();
    s->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    connect(this, &QWebEngineView::loadFinished, this, [this](bool ok) {
      // Either callback may be empty.
      const auto& report = ok ? events_.loaded : events_.failed;
      if (report) report();
    });
  }

  QWidget* widget() override { return this; }

  void load(const QUrl& url) override {
    if (!isWebScheme(url)) {
      // A refused address is reported at once, before load returns.
      if (events_.failed) events_.failed();
      return;
    }
    // The qualified name calls the base class; plain load would call this function again.
    QWebEngineView::load(url);
  }

 private:
  WebEngineEvents events_;
};

class EngineFactory final : public QObject, public WebEngineFactory {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID ZQ_WEB_ENGINE_FACTORY_IID)
  Q_INTERFACES(zq::WebEngineFactory)

 public:
  WebEngineView* createView(QWidget* parent, WebEngineEvents events) override {
    // The parent owns the new view; with a null parent the caller must delete it.
    return new EngineView(parent, std::move(events));
  }
};

}  // namespace

}  // namespace zq

#include "web_engine_plugin.moc"
