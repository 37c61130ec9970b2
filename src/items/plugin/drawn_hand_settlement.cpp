#include "items/plugin/drawn_hand_settlement.h"

#include "common/text_helpers.h"
#include "core/client.h"
#include "core/countdown.h"
#include "items/prize/prize_text.h"
#include "platform/clock.h"

namespace zq {

namespace {

constexpr int kContinueButton = 2;
constexpr int16_t kNextHandSeconds = 15;

QString gold(double v) { return prize::numberText(v) + QStringLiteral("金币"); }

void seatLines(Client& c, size_t st) {
  GameData& g = c.game;
  ItemsData& it = c.items;
  Control& detail = c.Score.State[st];
  detail.addLine(QStringLiteral("      黄  庄"));
  g.ScoreChange[st] = 0;
  if (!it.ExtraText[st].isEmpty()) {
    detail.addLine(QString());
    for (const QString& part : it.ExtraText[st].split(QLatin1Char('|'))) detail.addLine(part);
    detail.addLine(QString());
    g.ScoreChange[st] += it.ExtraGold[st];
    g.Detail[st].ucoin += it.ExtraGold[st];
    g.TotalScore[st] += it.ExtraGold[st];
    it.ExtraGold[st] = 0;
    it.ExtraText[st].clear();
    for (auto& row : it.Prop_BaoChs) row.fill(QString());
  }
  c.MainForm.Cash[st].setCaption(gold(g.Detail[st].ucoin));
  c.Score.State[st + 4].addLine(QStringLiteral("最终分：") + gold(g.ScoreChange[st]));
  c.Hero.Grade[st].addLine(PadLeft(prize::numberText(g.ScoreChange[st]), 9) +
                           QStringLiteral("金币"));
  c.Hero.sumScore[st].setCaption(gold(g.TotalScore[st]));
}

void closePluginPhase(Client& c) {
  ItemsData& it = c.items;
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

void startNextHandCountdown(Client& c) {
  SoftTimers& t = c.link.timers;
  t.NextHandFlg = true;
  t.NextHandTick = 0;
  t.NextHandSecStamp = c.platform.clock.monotonicMs();  // the first second is a whole one
  c.game.LeftSeconds = kNextHandSeconds;
  startCountdownDisplay(c, kNextHandSeconds);
}

}  // namespace

void ShowBaoResult(Client& c) {
  GameData& g = c.game;
  g.IsPlaying = false;
  c.Hero.Num.addLine(PadLeft(QString::number(g.JuNum), 12));
  for (size_t st = 0; st < kSeatCount; ++st) seatLines(c, st);
  if (!g.BossKeyOn) c.services.claims->ShowScoreBoard();
  c.services.claims->SaveJuInfo(g.JuNum);
  closePluginPhase(c);

  ControlArray<2>& sysmsg = c.MainForm.Sysmsg;
  sysmsg[0].clearLines();
  sysmsg[0].addLine(QStringLiteral("请点击【继续】按钮继续游戏！"));
  g.AnNiuFlag[kContinueButton] = 0;
  g.DeskCleared = false;
  sysmsg[1].clearLines();
  sysmsg[1].addLine(QStringLiteral("游戏将在15秒内开始"));
  if (g.IsWatching) return;
  startNextHandCountdown(c);
}

}  // namespace zq
