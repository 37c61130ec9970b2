// Layout routines still to build.
#include "ui/mainwindow/main_form.h"

namespace zq {

void MainForm::DrawSkinFrame() {}

}  // namespace zq
