#pragma once
// Steps the dialogs of the table screen share.
#include <QString>

#include "common/picture_loader.h"

namespace zq {

class Client;

// A design picture of the dialogs ("<form>.<name>"), kept encoded until it is first shown (null
// when there is none).
Picture designPicture(const Client& c, const QString& name);

// Back to the hall when its window is there: the main window minimised and the hall restored.
// Without a hall there is nothing to go back to: the program ends.
void ReturnToHall(Client& c);

}  // namespace zq
