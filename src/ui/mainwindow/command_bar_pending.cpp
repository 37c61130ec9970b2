// Command-bar routines still to build.
#include "ui/mainwindow/main_form.h"

namespace zq {

void MainForm::AnNiu_Click(int) {}

}  // namespace zq
