/*
 * Binds the jade controls to widgets under the table, the task texts inside their panel and the
 * sprites directly on the table.
 */
#include "ui/jade/jade_widgets.h"

#include "core/client.h"
#include "ui/mainwindow/control_binder.h"
#include "ui/mainwindow/sprite_widgets.h"
#include "ui/mainwindow/table_controls.h"

namespace zq {

void bindJadeWidgets(Client& c, ControlBinder& b, QWidget* table) {
  JadeControls& m = c.MainForm.jade;
  if (auto* panel = b.bind<PictureBox>(m.Pic_Jadetask, table)) {
    // The panel has no picture of its own: a dark jade-green card with a light rim.
    panel->setStyleSheet(
        QStringLiteral("QLabel { background: rgba(16, 56, 40, 220); border: 1px solid rgb(120, "
                       "200, 150); border-radius: 6px; }"));
    // The texts are children of the panel, so their places count from its corner and they hide
    // with it.
    for (Control* line : {&m.laJadetaskname, &m.LbJadeprize, &m.LbJadedesk})
      if (auto* label = b.bind<TextLabel>(*line, panel)) {
        // A style sheet also applies to child widgets; without this each line would get the
        // panel's background and rim.
        label->setStyleSheet(QStringLiteral("QLabel { background: transparent; border: none; }"));
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      }
  }
  bindSprite(b, m.APNG_JadeKuang, table, c.resources, c.platform.timers);
  bindSprite(b, m.APNG_Jadefinish, table, c.resources, c.platform.timers);
  for (SpriteControl& digit : m.APNG_JadeNum)
    bindSprite(b, digit, table, c.resources, c.platform.timers);
}

}  // namespace zq
