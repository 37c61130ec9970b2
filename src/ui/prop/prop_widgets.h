#pragma once
// The widgets of the item plug-in's chest images on the table, bound to their controls.
class QWidget;

namespace zq {

class Client;
class ControlBinder;

void bindPropWidgets(Client& c, ControlBinder& binder, QWidget* table);

}  // namespace zq
