/*
 * Looks up design pictures by name and takes the player back to the hall window, or ends the
 * program.
 */
#include "ui/dialogs/dialog_steps.h"

#include "core/client.h"
#include "link/link.h"
#include "platform/process.h"

namespace zq {

Picture designPicture(const Client& c, const QString& name) {
  return LoadDesignPicture(c.resources, name);
}

void ReturnToHall(Client& c) {
  // The link parts are tested first, since FindHall is reached through them.
  if (!c.hasLinkParts() || !c.linkParts().hall.FindHall()) {
    c.platform.process.endProgram(0);
    return;
  }
  MainFormModel& f = c.MainForm;
  f.WindowMinimized = true;
  if (f.MinimizeWindow) f.MinimizeWindow();
  c.linkParts().hall.RestoreHallWindow();
}

}  // namespace zq
