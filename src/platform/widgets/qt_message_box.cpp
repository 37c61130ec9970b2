/*
 * Shows a modal warning and returns only once the user dismisses it.
 */
#include "platform/widgets/qt_message_box.h"

#include <QMessageBox>

namespace zq {

void QtMessageBox::show(const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok);
  box.exec();
}

}  // namespace zq
