/*
 * Writes the prompts, button state and timer state for the pause between two hands; slot 7 of the
 * soft timers then carries the countdown.
 */
#include "core/next_hand.h"

#include "core/client.h"
#include "core/command_bar.h"
#include "core/countdown.h"
#include "platform/clock.h"

namespace zq {

void openNextHand(Client& c) {
  ControlArray<2>& sysmsg = c.MainForm.Sysmsg;
  sysmsg[0].clearLines();
  sysmsg[0].addLine(QStringLiteral("请点击【继续】按钮继续游戏！"));
  c.game.AnNiuFlag[kStartButton] = 0;
  enableHandButtons(c);
  c.game.DeskCleared = false;
  sysmsg[1].clearLines();
  // The 15 is fixed in this text, so change it together with kNextHandSeconds.
  sysmsg[1].addLine(QStringLiteral("游戏将在15秒内开始"));
}

void startNextHandCountdown(Client& c) {
  SoftTimers& t = c.link.timers;
  t.NextHandFlg = true;
  t.NextHandTick = 0;
  t.NextHandSecStamp = c.platform.clock.monotonicMs();  // the first second is a whole one
  c.game.LeftSeconds = kNextHandSeconds;
  startCountdownDisplay(c, kNextHandSeconds);
}

void endPluginShowPhase(Client& c) {
  ItemsData& it = c.items;
  // An exit request ends in state 0, calling ExitProp first only while Prop_GameDllState is
  // positive.
  if (!it.Prop_ExitAfterShow) {
    it.Prop_ShowState = 2;
    return;
  }
  if (it.Prop_GameDllState > 0) {
    int16_t flag = 0;
    c.services.items->ExitProp(flag);
  }
  it.Prop_ShowState = 0;
}

}  // namespace zq
