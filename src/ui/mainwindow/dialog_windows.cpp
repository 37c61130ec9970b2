#include "core/client.h"
#include "ui/mainwindow/main_form.h"

namespace zq {

void MainForm::bindDialogs() {}

}  // namespace zq
