/*
 * Creates five dialog windows on the same client, handing each the main window; no pointer is kept
 * here.
 */
#include "ui/dialogs/dialog_windows.h"

#include "core/client.h"
#include "ui/mainwindow/main_form.h"

namespace zq {

void MainForm::bindDialogs() {
  new ExitWindow(c_, this);
  new OtherExitWindow(c_, this);
  new SoundSettingsWindow(c_, this);
  new RuleWindow(c_, this);
  new TingWindow(c_, this);
}

}  // namespace zq
