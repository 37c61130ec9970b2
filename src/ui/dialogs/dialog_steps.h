#pragma once
// Steps the dialogs of the table screen share.
#include <QImage>
#include <QString>

namespace zq {

class Client;

// A design picture of the dialogs ("<form>.<name>"), or a null image.
QImage designPicture(const Client& c, const QString& name);

// Back to the hall when its window is there: the main window minimised and the hall restored.
// Without a hall there is nothing to go back to: the program ends.
void ReturnToHall(Client& c);

}  // namespace zq
