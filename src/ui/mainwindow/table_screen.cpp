/*
 * Sets up four groups of event handlers and takes them down in the reverse order.
 */
#include "ui/mainwindow/table_screen.h"

namespace zq {

TableScreen::TableScreen(Client& client) : c_(client) {
  installCommandBar();
  installPopups();
  installKeys();
  installWebPages();
}

TableScreen::~TableScreen() {
  removeWebPages();
  removeKeys();
  removePopups();
  removeCommandBar();
}

}  // namespace zq
