#include "ui/mainwindow/web_page_view.h"

namespace zq {

WebPageView::WebPageView(QWidget* parent) : QWidget(parent) {}

WebPageView::~WebPageView() = default;

void WebPageView::navigate(const QString& url) { address_ = url; }

}  // namespace zq
