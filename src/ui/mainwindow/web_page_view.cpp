#include "ui/mainwindow/web_page_view.h"

#include <QCoreApplication>
#include <QDir>
#include <QOpenGLContext>
#include <QPainter>
#include <QPluginLoader>
#include <QPointer>
#include <QUrl>

#include "common/text_helpers.h"
#include "webengine/web_engine_plugin.h"

// Qt's own modules declare it so; the engine reads the context it sets.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
QT_END_NAMESPACE

namespace zq {

namespace {

// The quiet fill of a page that shows nothing.
const QColor kBlank(36, 44, 40);

QString& enginePluginPath() {
  static QString path;
  return path;
}

QOpenGLContext*& sharedContext() {
  static QOpenGLContext* context = nullptr;
  return context;
}

void deleteSharedContext() {
  qt_gl_set_global_share_context(nullptr);
  delete sharedContext();
  sharedContext() = nullptr;
}

// The engine draws its pages with OpenGL in contexts that share with the application's shared
// context, made here. Qt makes that context at start-up when Qt::AA_ShareOpenGLContexts is set
// before the application object, and on an X display that loads the GL driver (some 55 MB and
// a quarter of a second) into every run; made here, only a run that shows a page pays for it.
// Made before the engine's library loads, which looks for it; the attribute is not set (Qt
// takes it only before the application object, and the engine needs only the context). On a
// display without OpenGL the context stays invalid and the engine draws without it, as it did.
void shareGraphicsContexts() {
  if (QOpenGLContext::globalShareContext()) return;
  sharedContext() = new QOpenGLContext;
  sharedContext()->create();
  qt_gl_set_global_share_context(sharedContext());
  // Deleted before the windowing system goes, as Qt does with its own shared context.
  qAddPostRoutine(deleteSharedContext);
}

// The engine's factory, loaded once on first use; nullptr when the plug-in cannot be loaded
// (then no page is ever shown, and each navigation fails).
WebEngineFactory* engineFactory(bool load) {
  static bool tried = false;
  static WebEngineFactory* factory = nullptr;
  if (!load || tried) return factory;
  tried = true;
  shareGraphicsContexts();
  QString path = enginePluginPath();
  if (path.isEmpty())
    path =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("zarquen_webengine"));
  // The loader stays loaded for the rest of the run: the engine does not unload.
  auto* loader = new QPluginLoader(path, QCoreApplication::instance());
  factory = qobject_cast<WebEngineFactory*>(loader->instance());
  if (!factory) qWarning("web pages: engine not loaded: %s", qPrintable(loader->errorString()));
  return factory;
}

}  // namespace

WebPageView::WebPageView(QWidget* parent) : QWidget(parent) {
  setContextMenuPolicy(Qt::NoContextMenu);
}

WebPageView::~WebPageView() = default;

void WebPageView::setEnginePlugin(const QString& path) { enginePluginPath() = path; }

bool WebPageView::engineLoaded() { return engineFactory(false) != nullptr; }

bool WebPageView::showsPage() const { return engine_ && engine_->widget()->isVisible(); }

QWidget* WebPageView::engineWidget() const { return engine_ ? engine_->widget() : nullptr; }

void WebPageView::navigate(const QString& url) {
  address_ = url;
  failed_ = false;
  if (!isWebAddress(url)) {
    pageFailed();
    return;
  }
  if (!engine_) {
    WebEngineFactory* factory = engineFactory(true);
    if (!factory) {
      pageFailed();
      return;
    }
    const QPointer<WebPageView> self(this);
    engine_ = factory->createView(this, {[self] {
                                           if (self) self->pageLoaded();
                                         },
                                         [self] {
                                           if (self) self->pageFailed();
                                         }});
    QWidget* view = engine_->widget();
    view->setContextMenuPolicy(Qt::NoContextMenu);
    view->setGeometry(rect());
    view->hide();
  }
  engine_->load(QUrl(url));
}

void WebPageView::pageLoaded() {
  if (!failed_) engine_->widget()->show();
  emit downloadComplete();
  emit documentComplete();
}

void WebPageView::pageFailed() {
  failed_ = true;
  if (engine_) engine_->widget()->hide();
  update();
  reportErrorLater();
}

void WebPageView::reportErrorLater() {
  QMetaObject::invokeMethod(this, &WebPageView::navigateError, Qt::QueuedConnection);
}

void WebPageView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kBlank);
}

void WebPageView::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (engine_) engine_->widget()->setGeometry(rect());
}

}  // namespace zq
