#include "core/client.h"
#include "ui/mainwindow/table_screen.h"

namespace zq {

void TableScreen::installKeys() {}
void TableScreen::removeKeys() {}

}  // namespace zq
