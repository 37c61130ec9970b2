#include "core/client.h"
#include "ui/mainwindow/information_window.h"
#include "ui/mainwindow/main_form.h"

namespace zq {

void MainForm::bindPopupWindows() { Information = new InformationWindow(c_, this); }

}  // namespace zq
