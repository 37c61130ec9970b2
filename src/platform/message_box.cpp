#include "platform/message_box.h"

#include <QMessageBox>
#include <cstdio>

namespace zq {

void QtMessageBox::show(const QString& title, const QString& text) {
  // Tests that run the whole program cannot press OK: with ZQ_MESSAGE_BOX=stderr the box is
  // written to the error output instead, and the program goes on as if it had been answered.
  if (qEnvironmentVariable("ZQ_MESSAGE_BOX") == QLatin1String("stderr")) {
    std::fprintf(stderr, "message box \"%s\": %s\n", title.toUtf8().constData(),
                 text.toUtf8().constData());
    std::fflush(stderr);
    return;
  }
  QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok);
  box.exec();
}

}  // namespace zq
