// The main window's states: minimised, restored (the first display too) and closed by the
// system; and its title.
#include <QApplication>
#include <QCloseEvent>
#include <QShowEvent>

#include "core/client.h"
#include "link/link.h"
#include "ui/mainwindow/main_form.h"

namespace zq {

void MainForm::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  // The frame's caption shows the window's title, the one the hall's line gives it.
  if (e->type() == QEvent::WindowTitleChange && lcaption) lcaption->setText(windowTitle());
  if (e->type() != QEvent::WindowStateChange) return;
  c_.MainForm.WindowMinimized = windowState() & Qt::WindowMinimized;
  MainForm_Form_Resize();
}

// The first display (a restore by the window system comes as a state change).
void MainForm::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (!e->spontaneous()) MainForm_Form_Resize();
}

void MainForm::closeEvent(QCloseEvent* e) {
  e->accept();
  MainForm_Form_Unload();
}

void MainForm::MainForm_Form_Resize() {
  if (windowState() & Qt::WindowMinimized) {
    for (QWidget* box : c_.services.speakBoxes->SpeakBoxes()) box->hide();
    return;
  }
  raise();
  GameData& g = c_.game;
  if (g.BossKeyOn) {
    g.WaitSeconds = g.AutoMode ? 0 : g.TurnSeconds;
    g.BossKeyOn = false;
  }
  Chat->setFocus();
  c_.linkParts().hall.MinimizeHallWindow();
  g.TimeOutCount = 0;
  ItemsData& items = c_.items;
  if (items.pluginUp()) items.Prop_GameDll->FixBuffPos();
  if (g.JuNum > 0) {
    SpeakBoxService& bubbles = *c_.services.speakBoxes;
    for (QWidget* box : bubbles.SpeakBoxes()) {
      bubbles.StopFade(box);
      bubbles.SetFormAlpha(box, 0);
      box->hide();
      bubbles.SetTopMost(box, true);
    }
  }
}

// The system closes the window: no leave frame, nothing of the table reset; the hall's orders
// stop, the sound stops, the item plug-in shuts down, every other window goes and the program
// ends.
void MainForm::MainForm_Form_Unload() {
  c_.linkParts().hall.removeWindowProc();
  SoundPlayer& sound = *c_.services.sound;
  if (c_.sound.MusicOn) sound.StopMusic();
  if (c_.sound.SoundOn) sound.StopWav();
  ItemsData& items = c_.items;
  if (items.Prop_GameDllState > 0) {
    int16_t flag = 1;
    c_.services.items->ExitProp(flag);
  }
  items.Prop_GameDll = nullptr;
  c_.frmReconnect.Unload();
  const QList<QWidget*> boxes = c_.services.speakBoxes->SpeakBoxes();
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != this && !boxes.contains(w)) w->close();
  for (QWidget* box : boxes) box->close();
  c_.platform.process.endProgram(0);
}

}  // namespace zq
