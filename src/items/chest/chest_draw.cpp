/*
 * Drives one chest draw from the closed chests to the settlement. PlayBaoXiang lays out the chests
 * and arms the countdown kept in ItemsData; a click or a call of OpenBao then queues the slides to
 * the centre on moves_, with startRollUp behind them. From there rollTick advances the label until
 * endRollUp queues the slides back, the settlement and the hiding of the label. BaoPick carries
 * the picked chests through these stages, and opening_ stays set from OpenBao until just before
 * the settlement.
 */
#include "items/chest/chest_draw.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "common/text_helpers.h"
#include "core/client.h"
#include "core/sysmsg_ticker.h"
#include "items/plugin/prop_text.h"
#include "items/prize/prize_text.h"

namespace zq {

namespace {

constexpr int16_t kCountdownSeconds = 5;
constexpr int kPromptUnitWidth = 14;  // label pixels per half-width unit
constexpr int kPromptHeight = 50;
constexpr int kLineHeight = 30;
constexpr int kMinRollMs = 16;  // the timer's real resolution
const QColor kPromptRed(255, 0, 0);
const QColor kPrizeYellow(255, 255, 0);
const QString kOwnPrompt = QStringLiteral("请选择一个宝箱打开");
const QString kOthersPrompt = QStringLiteral("请等待其他玩家打开宝箱");

// Under the default rounding mode a tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
double halfEven(double v) { return std::nearbyint(v); }

bool hasTexts(const ItemsData& it, int s) {
  return !it.Prop_BaoChs[0][size_t(s)].isEmpty() || !it.Prop_BaoChs[1][size_t(s)].isEmpty();
}

// Empty parts are kept, so "a||b" gives three lines. Measuring and final display both split here
// and so agree on the number of lines.
QStringList partsOf(const QString& lines) { return lines.split(QLatin1Char('|')); }

}  // namespace

// The click handlers capture this, so the object must outlive the clicks on these controls.
ChestDraw::ChestDraw(Client& c, PropLabelTiming& label)
    : c_(c), label_(label), moves_(c.platform.timers, QStringLiteral("TimerBaoMove")) {
  for (int k = 0; k < kChests; ++k)
    c_.MainForm.ImgProp[size_t(k)].handlers.click = [this, k] {
      MainForm_ImgProp_Click(static_cast<int16_t>(k));
    };
}

// Callers test the result for null; startRollUp passes in the -1 of seats without a pick.
Control* ChestDraw::chest(int k) { return c_.MainForm.ImgProp.at(k); }

void ChestDraw::showChest(int k, bool enabled) {
  Control* img = chest(k);
  if (!img) return;
  const auto& pos = info_.BaoPos[size_t(k)];
  img->setStretch(true);
  img->setPlace(QRectF(pos[0], pos[1], std::max(info_.BaoClosedSize[0], 0),
                       std::max(info_.BaoClosedSize[1], 0)));
  img->setPicture(info_.BaoPicClosed, 0);
  img->setEnabled(enabled);
  img->showInFront();
}

// The result is added to a group's first index, so it has to lie in 0..4 for the pick to stay
// inside its group.
int16_t ChestDraw::randomChest() { return ItemsData::chestOfUniform(c_.items.nextPropRandom()); }

void ChestDraw::PlayBaoXiang() {
  ItemsData& it = c_.items;
  Control& lb = c_.MainForm.LbProp;
  lb.setCaption(QString());
  // startRollUp and endRollUp act on whatever BaoPick holds, so picks left from the draw before
  // would move chests again.
  BaoPick.fill(-1);
  opening_ = false;

  int first = -1;
  for (int s = 0; s < 4 && first < 0; ++s)
    if (hasTexts(it, s)) first = s;
  // With no texts for a seat there is nothing to open: the settlement comes at once and the
  // countdown is not armed.
  if (first < 0) {
    settle();
    return;
  }
  if (first == 0) {
    // Only the own chests: the other seats' draws still roll up in the label.
    for (int k = 0; k < kGroup; ++k) showChest(k, true);
    showPrompt(kOwnPrompt);
  } else {
    // g counts the groups in use, not the seats. With texts for seats 2 and 3 alone, seat 2 gets
    // chests 0..4 and seat 3 gets 5..9; a random 2 for seat 3 is then stored as pick 7.
    int g = 0;
    for (int s = 1; s <= 3; ++s) {
      if (!hasTexts(it, s)) continue;
      for (int k = kGroup * g; k < kGroup * (g + 1); ++k) showChest(k, false);
      BaoPick[size_t(s)] = static_cast<int16_t>(kGroup * g + randomChest());
      ++g;
    }
    showPrompt(kOthersPrompt);
  }
  // Timed hiding is switched off first, since a timing still running could take the prompt away
  // during the countdown.
  label_.PropLabelTimed = false;
  it.BaoTimeFlg = true;
  it.BaoTimeTick = 0;
  it.BaoTimeLeft = kCountdownSeconds;
}

void ChestDraw::showPrompt(const QString& prompt) {
  Control& lb = c_.MainForm.LbProp;
  // A prompt of 18 units is 252 pixels wide and starts 126 pixels left of BaoLabelPos[0], which is
  // the label's middle.
  const double w = kPromptUnitWidth * GetShowLen(prompt);
  lb.setPlace(QRectF(info_.BaoLabelPos[0] - w / 2, info_.BaoLabelPos[1], w, kPromptHeight));
  lb.setAlignment(TextAlign::Centre);
  lb.setCaption(prompt + QStringLiteral("\n") + QString::number(kCountdownSeconds));
  lb.setForeColor(kPromptRed);
  lb.showInFront();
}

void ChestDraw::MainForm_ImgProp_Click(int16_t index) {
  ItemsData& it = c_.items;
  // The state is tested again at the click, as it may have changed since the chests were shown;
  // the chests then go and no pick is made.
  if (it.Prop_GameDllState != 2) {
    removeChests();
    return;
  }
  const Control* img = chest(index);
  // A disabled chest (another seat's, or one already sliding) takes no click.
  if (it.BaoPicked || !img || !img->visible() || !img->enabled()) return;
  // Set before OpenBao, so a second click fails the test above however far the slide has come.
  it.BaoPicked = true;
  OpenBao(index);
}

// Accepts one opening at a time; opening_ is released by the step endRollUp queues or by stop().
// An index of -1 opens the picks PlayBaoXiang stored for seats 1 to 3.
void ChestDraw::OpenBao(int16_t index) {
  if (opening_ || index < -1 || index >= kChests) return;
  opening_ = true;
  c_.items.BaoTimeFlg = false;
  if (index == -1) {
    // The slides share one sequence and run one after another: each takes 5 * 37 = 185 ms, so
    // three picks need 555 ms.
    for (int s = 1; s <= 3; ++s)
      if (BaoPick[size_t(s)] != -1) MoveBao(BaoPick[size_t(s)], true, 0);
  } else {
    BaoPick[0] = index;
    MoveBao(index, true, 0);
  }
  // Queued behind the slides with no delay, so the roll-up starts as soon as the last one has
  // ended.
  moves_.add(0, [this] { startRollUp(); });
}

// Once the picked chests reached the centre: they go, the plug-in plays its opening, and the
// prizes start to roll up.
void ChestDraw::startRollUp() {
  ItemsData& it = c_.items;
  for (int16_t pick : BaoPick)
    if (Control* img = chest(pick)) {
      img->hide();
      img->setEnabled(false);
    }
  if (it.Prop_GameDllState == 2 && it.Prop_GameDll) it.Prop_GameDll->ShowGif(1, true);
  Timer& timer = *c_.MainForm.TimerProp;
  timer.stop();
  BaoRollStep = 0;
  BaoRollOn = true;
  label_.PropLabelTimed = false;
  // Must be set before ShowBaoPrize(-1), which divides the gold by it; the minimum of 1 rules out
  // a division by zero.
  BaoRollSteps = std::max<int16_t>(info_.BaoRollTiming[1], 1);
  ShowBaoPrize(-1);
  timer.start(std::max<int>(info_.BaoRollTiming[0], kMinRollMs));
}

void ChestDraw::rollTick() {
  if (!BaoRollOn) return;
  Timer& timer = *c_.MainForm.TimerProp;
  // With 4 steps, ticks 1 to 3 show rolling amounts and tick 4 the final lines; with 1 step the
  // first tick is already the final one.
  if (++BaoRollStep < BaoRollSteps) {
    ShowBaoPrize(BaoRollStep);
    timer.start(timer.interval());
    return;
  }
  BaoRollOn = false;
  BaoRollStep = 0;
  ShowBaoPrize(BaoRollSteps);
  endRollUp();
}

void ChestDraw::endRollUp() {
  ItemsData& it = c_.items;
  if (it.pluginUp()) it.Prop_GameDll->ShowGif(1, false);
  if (BaoPick[0] != -1) {
    MoveBao(BaoPick[0], false, 0);
  } else {
    for (int s = 1; s <= 3; ++s)
      if (BaoPick[size_t(s)] != -1) MoveBao(BaoPick[size_t(s)], false, static_cast<int16_t>(s));
  }
  // The settlement waits for the slides back. opening_ is cleared before it, so settlementAhead()
  // is already false while the result is being shown.
  moves_.add(0, [this] {
    opening_ = false;
    settle();
  });
  moves_.add(kLabelPauseMs, [this] { c_.MainForm.LbProp.hide(); });
}

// The settlement display of the hand, and the plug-in told that it is shown.
void ChestDraw::settle() {
  ItemsData& it = c_.items;
  if (it.Prop_BaoRound)
    c_.services.items->ShowBaoResult();
  else
    c_.services.claims->ShowResult();
  if (it.pluginUp()) it.Prop_GameDll->InitShowNext(false);
}

// Only queues the movement and returns. Towards the centre the closed chest starts from its
// present place; on the way back the opened picture starts at the centre and goes to the seat's
// place.
void ChestDraw::MoveBao(int16_t i, bool towardCentre, int16_t seat) {
  Control* img = chest(i);
  if (!img) return;
  if (towardCentre) {
    moves_.add(0, [this, img, i] {
      img->setEnabled(false);
      // Integer division finds the first chest of the group: for i = 7 it is 5, so chests 5, 6, 8
      // and 9 are hidden.
      const int group = i / kGroup * kGroup;
      for (int k = group; k < group + kGroup; ++k) {
        Control* other = chest(k);
        if (k == i || !other->visible()) continue;
        other->hide();
        other->setEnabled(false);
      }
    });
    // The start is read now, not when the slide begins. That holds because the steps queued
    // earlier move other chests.
    MoveInSteps(halfEven(img->Left()), halfEven(img->Top()),
                halfEven(info_.BaoCentre[0] - info_.BaoClosedSize[0] / 2.0),
                halfEven(info_.BaoCentre[1] - info_.BaoClosedSize[1] / 2.0), *img);
    moves_.add(0, [img] { img->hide(); });
    return;
  }
  const std::array<int32_t, 2>& size = info_.BaoOpenedSize;
  const std::array<int32_t, 2>& to = info_.BaoSeatPos[size_t(std::clamp<int16_t>(seat, 0, 3))];
  const QRectF start(info_.BaoCentre[0] - size[0] / 2.0, info_.BaoCentre[1] - size[1] / 2.0,
                     std::max(size[0], 0), std::max(size[1], 0));
  // Placing and showing wait for their turn in the sequence, or a second chest would appear at the
  // centre while the first still slides.
  moves_.add(0, [this, img, start] {
    img->setStretch(true);
    img->setPlace(start);
    img->setPicture(info_.BaoPicOpened, 0);
    img->show();
  });
  MoveInSteps(start.left(), start.top(), to[0], to[1], *img);
}

// Five places on the way, one every 37 ms; the next step of the sequence follows the last wait.
void ChestDraw::MoveInSteps(double x0, double y0, double x1, double y1, Control& c) {
  const float dx = static_cast<float>((x1 - x0) / kMoveSteps);
  const float dy = static_cast<float>((y1 - y0) / kMoveSteps);
  // The steps run after this method has returned, so they hold a pointer; the control must live
  // until they have run or been cleared.
  Control* target = &c;
  // From 100 to 200 the places are 120, 140, 160, 180 and 200; the first is taken without a wait.
  for (int i = 1; i <= kMoveSteps; ++i)
    moves_.add(i == 1 ? 0 : kStepMs,
               [target, x0, y0, dx, dy, i] { target->move(x0 + i * dx, y0 + i * dy); });
  // An empty step keeps the last place on screen for 37 ms before what follows.
  moves_.add(kStepMs, [] {});
}

// n chooses the phase: negative measures and clears the label, below BaoRollSteps shows a rolling
// amount, and BaoRollSteps or more shows the final lines.
void ChestDraw::ShowBaoPrize(int n) {
  if (n < 0)
    setUpPrizeLabel();
  else if (n < BaoRollSteps)
    showRollingLines();
  else
    showFinalLines();
}

void ChestDraw::setUpPrizeLabel() {
  const ItemsData& it = c_.items;
  BaoRoll.StepGold.fill(0);
  BaoRoll.ShownGold.fill(0);
  BaoRoll.NameWidth = 0;
  for (size_t s = 0; s < 4; ++s) {
    BaoNames[s] = it.Prop_BaoChs[0][s];
    BaoRoll.NameWidth = std::max(BaoRoll.NameWidth, GetShowLen(BaoNames[s]));
  }
  int lines = 0;
  double topGold = 0;
  int widest = 0;
  for (size_t s = 0; s < 4; ++s) {
    if (it.ExtraGold[s] > 0) {
      topGold = std::max(topGold, it.ExtraGold[s]);
      BaoRoll.StepGold[s] = static_cast<float>(it.ExtraGold[s] / BaoRollSteps);
      lines += 2;
    }
    if (it.Prop_BaoChs[1][s].isEmpty()) continue;
    for (const QString& part : partsOf(it.Prop_BaoChs[1][s])) {
      widest = std::max<int>(widest, GetShowLen(part));
      ++lines;
    }
  }
  // One seat with gold and two prize parts counts 4 lines, which makes 120 pixels; up to two lines
  // keep the prompt's height.
  const double height = lines <= 2 ? kPromptHeight : kLineHeight * lines;
  // The longest amount sets the padding, so the shorter ones line up with it.
  BaoRoll.DigitWidth = static_cast<int16_t>(prize::numberText(topGold).size());
  const int units = BaoRoll.DigitWidth + BaoRoll.NameWidth;
  // The 4 extra units match the two full-width characters after an amount. Name 8, digits 5 and
  // widest part 10 give 17 units, or 238 pixels.
  const double width = kPromptUnitWidth * ((units > widest ? units : widest) + 4);
  Control& lb = c_.MainForm.LbProp;
  lb.setCaption(QString());
  lb.setPlace(QRectF(info_.BaoLabelPos[0] - width / 2, info_.BaoLabelPos[1], width, height));
  lb.setAlignment(TextAlign::Centre);
  lb.setForeColor(kPrizeYellow);
  lb.showInFront();
}

void ChestDraw::showRollingLines() {
  const ItemsData& it = c_.items;
  QStringList lines;
  for (size_t s = 0; s < 4; ++s) {
    if (it.ExtraGold[s] == 0) continue;
    const QString shown = QString::number(static_cast<qint64>(halfEven(BaoRoll.ShownGold[s])));
    lines << BaoNames[s] + PadLeft(shown, BaoRoll.DigitWidth) + QStringLiteral("金币");
    // Added after the line is built, so rolling starts from 0: 10 gold in 4 steps shows 0, 2 (from
    // 2.5) and 5 before the final 10.
    BaoRoll.ShownGold[s] += BaoRoll.StepGold[s];
  }
  Control& lb = c_.MainForm.LbProp;
  lb.setCaption(lines.join(QLatin1Char('\n')));
  lb.bringToFront();
}

void ChestDraw::showFinalLines() {
  const ItemsData& it = c_.items;
  QStringList lines;
  for (size_t s = 0; s < 4; ++s) {
    if (it.ExtraGold[s] != 0) {
      // Takes the amount itself, not the sum of the float steps, so their rounding does not reach
      // the final text.
      const QString line =
          BaoNames[s] + PadLeft(prize::numberText(it.ExtraGold[s]), BaoRoll.DigitWidth);
      lines << line + QStringLiteral("金币");
      addToLog(lines.back());
    }
    if (it.Prop_BaoChs[1][s].isEmpty()) continue;
    for (const QString& part : partsOf(it.Prop_BaoChs[1][s])) {
      lines << part;
      addToLog(part);
    }
  }
  const QString text = lines.join(QLatin1Char('\n'));
  pushTickerLine(c_.MainForm, text, -1);
  Control& lb = c_.MainForm.LbProp;
  lb.setCaption(text);
  lb.bringToFront();
}

void ChestDraw::addToLog(const QString& text) {
  AddTextToList([this](const QString& line) { c_.Talk.Text1.addLine(line); }, text, kPropLogWidth);
}

// OpenBao sets opening_ before it clears BaoTimeFlg, so there is no gap between the two stages.
bool ChestDraw::settlementAhead() const { return c_.items.BaoTimeFlg || opening_; }

// Clearing the sequence also drops a queued settlement. TimerProp is not stopped here, but its
// next tick does nothing once BaoRollOn is false.
void ChestDraw::stop() {
  moves_.clear();
  c_.items.BaoTimeFlg = false;
  BaoRollOn = false;
  BaoRollStep = 0;
  opening_ = false;
}

// Queued slides are left alone, and a slide back shows its chest again; call stop() first when the
// draw is to end.
void ChestDraw::removeChests() {
  for (Control& img : c_.MainForm.ImgProp) {
    img.hide();
    img.setEnabled(false);
  }
}

}  // namespace zq
