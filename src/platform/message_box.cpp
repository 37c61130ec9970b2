/*
 * Prints a box's title and text as UTF-8 on the error output, without waiting.
 */
#include "platform/message_box.h"

#include <cstdio>

namespace zq {

void StderrMessageBox::show(const QString& title, const QString& text) {
  std::fprintf(stderr, "message box \"%s\": %s\n", title.toUtf8().constData(),
               text.toUtf8().constData());
  std::fflush(stderr);
}

}  // namespace zq
