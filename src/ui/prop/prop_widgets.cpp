/*
 * Binds each chest control of the main form to a widget on the table.
 */
#include "ui/prop/prop_widgets.h"

#include "core/client.h"
#include "ui/mainwindow/control_binder.h"

namespace zq {

void bindPropWidgets(Client& c, ControlBinder& binder, QWidget* table) {
  for (Control& chest : c.MainForm.ImgProp) binder.bind(chest, table);
}

}  // namespace zq
