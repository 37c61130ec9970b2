#pragma once
// The widgets of the jade task panel and of the jade show (the task-finished animation, the
// frame and the digits of the jade number), bound to their controls on the table.
#include <QWidget>

namespace zq {

class Client;
class ControlBinder;

void bindJadeWidgets(Client& c, ControlBinder& binder, QWidget* table);

}  // namespace zq
