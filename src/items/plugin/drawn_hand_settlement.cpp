/*
 * Settles a drawn hand. Each seat's plug-in gold is booked into its totals and written to the
 * score board and history; after that the board is shown, the hand record saved, the plug-in's
 * show phase ended and the next hand opened. A watching client gets no countdown.
 */
#include "items/plugin/drawn_hand_settlement.h"

#include "common/text_helpers.h"
#include "core/client.h"
#include "core/next_hand.h"
#include "items/prize/prize_text.h"

namespace zq {

namespace {

QString gold(double v) { return prize::numberText(v) + QStringLiteral("金币"); }

void seatLines(Client& c, size_t st) {
  GameData& g = c.game;
  ItemsData& it = c.items;
  Control& detail = c.Score.State[st];
  detail.addLine(QStringLiteral("      黄  庄"));
  g.ScoreChange[st] = 0;
  // The text decides: gold that comes without a text is not booked.
  if (!it.ExtraText[st].isEmpty()) {
    detail.addLine(QString());
    for (const QString& part : it.ExtraText[st].split(QLatin1Char('|'))) detail.addLine(part);
    detail.addLine(QString());
    g.ScoreChange[st] += it.ExtraGold[st];
    g.Detail[st].ucoin += it.ExtraGold[st];
    g.TotalScore[st] += it.ExtraGold[st];
    // Emptied once booked, so that a second pass over the seat adds nothing.
    it.ExtraGold[st] = 0;
    it.ExtraText[st].clear();
    for (auto& row : it.Prop_BaoChs) row.fill(QString());
  }
  c.MainForm.Cash[st].setCaption(gold(g.Detail[st].ucoin));
  // Each seat has two lists in State: seat 2 gets its detail in entry 2 and its final score in
  // entry 6.
  c.Score.State[st + 4].addLine(QStringLiteral("最终分：") + gold(g.ScoreChange[st]));
  c.Hero.Grade[st].addLine(PadLeft(prize::numberText(g.ScoreChange[st]), 9) +
                           QStringLiteral("金币"));
  c.Hero.sumScore[st].setCaption(gold(g.TotalScore[st]));
}

}  // namespace

void ShowBaoResult(Client& c) {
  GameData& g = c.game;
  g.IsPlaying = false;
  c.Hero.Num.addLine(PadLeft(QString::number(g.JuNum), 12));
  for (size_t st = 0; st < kSeatCount; ++st) seatLines(c, st);
  if (!g.BossKeyOn) c.services.claims->ShowScoreBoard();
  c.services.claims->SaveJuInfo(g.JuNum);
  endPluginShowPhase(c);
  openNextHand(c);
  if (!g.IsWatching) startNextHandCountdown(c);
}

}  // namespace zq
