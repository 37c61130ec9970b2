// Layout routines still to build.
#include "ui/mainwindow/main_form.h"

namespace zq {

void MainForm::InitDeskLayout() {}
void MainForm::InitInfoLayout() {}
void MainForm::InitPlayAreaLayout() {}
void MainForm::DrawSkinFrame() {}

}  // namespace zq
