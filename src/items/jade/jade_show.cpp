/*
 * Runs the shows after a hand: the jade number, the own prize and the settlement board. The steps
 * share flags in ItemsData, where a set flag means a show is still due, and they clear it once
 * that show is done or handed on. Without a press of the start button, showJadeTaskStep and
 * showJadeTaskFinish bring the shows on by time. A press goes through showJadeDigits, which arms
 * the end phases, and endJadeTaskShow then works off what is left and sends ready.
 */
#include "items/jade/jade_show.h"

#include <QtDebug>

#include "core/client.h"
#include "core/form_place.h"
#include "items/jade/jade_task_file.h"
#include "items/prize/prize_pool.h"
#include "platform/clock.h"

namespace zq {

namespace {

constexpr int kFinishSheet = 803;  // 4 x 4 cells of the task-finished animation
constexpr int kDigitSheet = 804;   // the digits 0..9, one cell each
constexpr int kFrameSheet = 805;   // the frame around the jade number
constexpr int64_t kNumberShownMs = 5000;
constexpr int64_t kBoardDelayMs = 2000;
constexpr int64_t kEndPhaseMs = 2000;

// The left of digit element j, in reference pixels from the frame's left, for a number of
// `len` characters.
double digitLeft(int len, int j) {
  // At scale 1, rows of up to four digits stay centred on 201: one digit 22 wide covers 190 to
  // 212, two cover 180 to 222. Longer numbers start at 140 and stand closer, 16 apart.
  switch (len) {
    case 1:
      return 190;
    case 2:
      return 180 + 20 * j;
    case 3:
      return 170 + 20 * j;
    case 4:
      return 160 + 20 * j;
    default:
      return 140 + 16 * j;
  }
}

// QChar::isDigit also accepts digits of other scripts, hence the ASCII test; whatever is not 0 to
// 9 counts as 0.
int digitOf(QChar ch) { return ch.isDigit() && ch.unicode() < 128 ? ch.digitValue() : 0; }

}  // namespace

JadeShow::JadeShow(Client& c, PrizePool& prizePool, std::function<void()> sendReady)
    : c_(c), prizePool_(prizePool), sendReady_(std::move(sendReady)) {}

SpriteControl& JadeShow::jadeDigit(int i) { return c_.MainForm.jade.APNG_JadeNum[size_t(i)]; }

// Places the controls in a chain: the digit from the frame, the frame from the animation, so this
// order must stay. All of them end up hidden and the show flags cleared.
void JadeShow::initJadeTask() {
  JadeData& d = c_.items.jade;
  JadeControls& j = c_.MainForm.jade;
  const GameData& g = c_.game;
  d.JadeStepTime = 0;
  c_.items.JadeStepFlg = false;
  loadJadeTaskXml(d, c_.platform.files);

  j.Pic_Jadetask.setPlace(QRectF(680 * g.ScaleX, 88 * g.ScaleY, 200, 70));
  j.Pic_Jadetask.show();

  SpriteControl& finish = j.APNG_Jadefinish;
  finish.LoadAnimation(kFinishSheet, 0, 0, 4, 4);
  finish.Pause();
  finish.hide();
  // Both sides scale by ScaleY, which keeps the animation square when the two scales differ.
  finish.setPlace(QRectF(340 * g.ScaleX, 171 * g.ScaleY, 350 * g.ScaleY, 350 * g.ScaleY));
  finish.bringToFront();
  finish.Start(-1, 100);

  SpriteControl& frame = j.APNG_JadeKuang;
  frame.LoadAnimation(kFrameSheet, 0, 0, 1, 1);
  frame.Pause();
  frame.hide();
  frame.setPlace(QRectF(finish.Left() - 30 * g.ScaleX,
                        finish.Top() + finish.Height() - 50 * g.ScaleX, 418, 86));
  frame.sendToBack();
  frame.Start(-1, 100);

  SpriteControl& first = jadeDigit(0);
  first.LoadAnimation(kDigitSheet, 0, 0, 1, 10);
  first.Pause();
  first.hide();
  first.setPlace(QRectF(frame.Left() + 134 * g.ScaleX, frame.Top() + 30 * g.ScaleX, 22, 29));
  first.bringToFront();
  // Only element 0 exists after the set-up.
  for (int i = 1; i < kJadeDigitMax; ++i) {
    jadeDigit(i).Pause();
    jadeDigit(i).hide();
  }
  d.JadeNumCount = 1;

  hideJadeTask();
  c_.items.JadeFinishFlg = false;
  c_.items.prize.MyPrizeShowFlg = false;
  d.JadeShowPending = false;
}

void JadeShow::hideJadeTask() { c_.MainForm.jade.Pic_Jadetask.hide(); }

void JadeShow::showJadeNum() {
  JadeData& d = c_.items.jade;
  JadeControls& j = c_.MainForm.jade;
  const GameData& g = c_.game;
  j.APNG_Jadefinish.Start(-1, 200);
  j.APNG_Jadefinish.showInFront();
  j.APNG_JadeKuang.showInFront();

  const QString& text = c_.items.prize.JadeNumText;
  const int len = int(text.size());
  // Hides what a longer earlier number may have left. Element 0 always belongs to the row and
  // keeps the sheet loaded in initJadeTask.
  for (int i = 1; i < kJadeDigitMax; ++i) jadeDigit(i).hide();
  // At least one element stays in use even for an empty text, and a text that is too long cannot
  // run past the array.
  d.JadeNumCount = std::clamp(len, 1, kJadeDigitMax);
  for (int i = 1; i < d.JadeNumCount; ++i) {
    SpriteControl& digit = jadeDigit(i);
    digit.LoadAnimation(kDigitSheet, 0, 0, 1, 10);
    digit.Pause();
    digit.hide();
    digit.setSize(22, 29);
    digit.bringToFront();
  }
  const SpriteControl& frame = j.APNG_JadeKuang;
  for (int i = 0; i < d.JadeNumCount; ++i) {
    SpriteControl& digit = jadeDigit(i);
    digit.move(frame.Left() + digitLeft(len, i) * g.ScaleX, frame.Top() + 30 * g.ScaleX);
    digit.bringToFront();
  }
  // Hides the row first, because putJadeNumOnRow shows just the elements it has a character for.
  pauseAndHideJadeDigits();
  putJadeNumOnRow();

  // Starts the 5 seconds after which showJadeTaskStep takes the number away. The pending flag
  // holds back the own prize and the board in showJadeTaskFinish until then.
  d.JadeStepTime = c_.platform.clock.monotonicMs();
  c_.items.JadeStepFlg = true;
  d.JadeShowPending = true;
}

void JadeShow::pauseAndHideJadeDigits() {
  for (int i = 0; i < c_.items.jade.JadeNumCount; ++i) {
    jadeDigit(i).Pause();
    jadeDigit(i).hide();
  }
}

void JadeShow::putJadeNumOnRow() {
  const QString& text = c_.items.prize.JadeNumText;
  const int len = int(text.size());
  const int last = c_.items.jade.JadeNumCount - 1;
  // Fills from the right: "305" on three elements puts 5 on element 2, 0 on element 1 and 3 on
  // element 0. If the text is longer than the row, its leading characters are dropped.
  for (int k = 0; k < len && last - k >= 0; ++k) {
    SpriteControl& digit = jadeDigit(last - k);
    digit.Pause(digitOf(text[len - 1 - k]));
    digit.showInFront();
  }
}

// Clears the step flag but not JadeShowPending, which is left to the callers.
void JadeShow::clearJadeShow() {
  JadeControls& j = c_.MainForm.jade;
  for (SpriteControl* s : {&j.APNG_Jadefinish, &j.APNG_JadeKuang}) {
    s->Pause();
    s->hide();
  }
  for (SpriteControl& digit : j.APNG_JadeNum) {
    digit.Pause();
    digit.hide();
  }
  c_.items.JadeStepFlg = false;
  hideJadeTask();
}

void JadeShow::pauseAndHidePrizeDigits() {
  for (SpriteControl& digit : c_.MainForm.prize.APNG_prizenum) {
    digit.Pause();
    if (digit.visible()) digit.hide();
  }
}

void JadeShow::showPrizeBanner() {
  SpriteControl& banner = c_.MainForm.prize.APNG_prize;
  // A banner already up is left alone, so its animation does not start over.
  if (banner.visible()) return;
  banner.showInFront();
  banner.Start(-1, 200);
}

void JadeShow::placeBoard() { placeScoreBoard(c_); }

// The flag and the time belong together: endJadeTaskShow measures its first 2 seconds from here.
void JadeShow::armEndPhases(int64_t now) {
  c_.items.JadeEndFlg = true;
  c_.items.jade.JadeShowTime = now;
}

void JadeShow::showJadeTaskStep() {
  JadeData& d = c_.items.jade;
  ItemsData& it = c_.items;
  if (c_.platform.clock.monotonicMs() - d.JadeStepTime < kNumberShownMs) return;
  clearJadeShow();
  // The own prize goes before the board. JadeFinishFlg then stays set, and showJadeTaskFinish
  // places the board later.
  if (it.prize.MyPrizeShowFlg) {
    prizePool_.startMyPrizeShow();
  } else if (it.JadeFinishFlg) {
    placeBoard();
    it.JadeFinishFlg = false;
    it.prize.MyPrizeShowFlg = false;
  }
  d.JadeShowPending = false;
}

void JadeShow::showJadeTaskFinish() {
  ItemsData& it = c_.items;
  if (!it.JadeFinishFlg) return;
  // Strictly more than 2000 ms must have passed since JadeFinishTime.
  if (!(c_.platform.clock.monotonicMs() - it.JadeFinishTime > kBoardDelayMs)) return;
  // The own prize starts here only when its banner is not up yet and no jade number is waiting.
  if (!c_.MainForm.prize.APNG_prize.visible() && it.prize.MyPrizeShowFlg &&
      !it.jade.JadeShowPending) {
    prizePool_.startMyPrizeShow();
    clearJadeShow();
    return;
  }
  // While another show is due or the end phases run, the board waits. JadeFinishFlg stays set, so
  // a later tick tries again.
  if (it.jade.JadeShowPending || it.prize.MyPrizeShowFlg || it.JadeEndFlg) return;
  prizePool_.clearMyPrizeShow();
  placeBoard();
  it.JadeFinishFlg = false;
}

void JadeShow::showJadeDigits() {
  JadeData& d = c_.items.jade;
  PrizeData& p = c_.items.prize;
  const int64_t now = c_.platform.clock.monotonicMs();
  if (d.JadeShowPending) {
    const int len = int(p.JadeNumText.size());
    // The row can take a number that is no longer than the elements prepared in showJadeNum.
    if (d.JadeNumCount >= len) {
      pauseAndHideJadeDigits();
      putJadeNumOnRow();
    } else {
      // A later own-prize message changed the number without showing it: there are not
      // enough digits for it, so the row stays as it is, and the player still gets ready.
      qWarning("jade show: %d digits for a number of %d, row left as it is", d.JadeNumCount, len);
    }
    // Only the jade number is finished by this press; an own prize or board still due is left to
    // endJadeTaskShow.
    d.JadeShowPending = false;
    armEndPhases(now);
    return;
  }
  if (!p.MyPrizeShowFlg) {
    armEndPhases(now);
    return;
  }
  showPrizeBanner();
  pauseAndHidePrizeDigits();
  prizePool_.putMyPrizeOnRow();
  // Cleared so that the end phases do not show the prize a second time.
  p.MyPrizeShowFlg = false;
  armEndPhases(now);
}

void JadeShow::endJadeTaskShow() {
  ItemsData& it = c_.items;
  const int64_t now = c_.platform.clock.monotonicMs();
  // One thing is done per phase. With the own prize and the board both due when the phases are
  // armed, the prize comes after about 2 s, the board after 4 s and the ready message after 6 s.
  if (now - it.jade.JadeShowTime < kEndPhaseMs) return;
  if (it.prize.MyPrizeShowFlg) {
    clearJadeShow();
    showPrizeBanner();
    pauseAndHidePrizeDigits();
    prizePool_.putMyPrizeOnRow();
    it.prize.MyPrizeShowFlg = false;
    it.jade.JadeShowTime = now;
    return;
  }
  if (it.JadeFinishFlg) {
    prizePool_.clearMyPrizeShow();
    placeBoard();
    // Also keeps showJadeTaskFinish from placing the board again.
    it.JadeFinishFlg = false;
    it.jade.JadeShowTime = now;
    return;
  }
  clearJadeShow();
  prizePool_.clearMyPrizeShow();
  // Cleared before the callback, so the end phases are already over when ready goes out.
  it.JadeEndFlg = false;
  if (sendReady_) sendReady_();
}

}  // namespace zq
