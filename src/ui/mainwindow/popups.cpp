#include "core/client.h"
#include "ui/mainwindow/table_screen.h"

namespace zq {

void TableScreen::installPopups() {}
void TableScreen::removePopups() {}

}  // namespace zq
