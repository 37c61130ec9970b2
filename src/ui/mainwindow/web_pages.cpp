#include "core/client.h"
#include "ui/mainwindow/table_screen.h"

namespace zq {

void TableScreen::installWebPages() {}
void TableScreen::removeWebPages() {}

}  // namespace zq
