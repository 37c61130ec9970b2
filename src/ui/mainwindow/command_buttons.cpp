#include "core/client.h"
#include "ui/mainwindow/table_screen.h"

namespace zq {

void TableScreen::installCommandBar() {}
void TableScreen::removeCommandBar() {}

}  // namespace zq
