/*
 * Carries the claims service over to the Client's state. Play, settlement and hand record calls
 * pass straight to free functions, while the score board and history calls write to the control
 * models in c_.Score and c_.Hero. The constructor hangs mouse handlers on those two windows and
 * the destructor takes them off again. Seat and list numbers are looked up with at(), and a number
 * that yields no control makes the call do nothing.
 */
#include "table/claims/claims.h"

#include "core/client.h"
#include "table/claims/hand_record.h"
#include "table/claims/operation_display.h"
#include "table/claims/settlement_screen.h"
#include "table/claims/time_out_play.h"

namespace zq {

namespace {

// The close button's pictures: normal, and under the pointer.
constexpr int kCloseNormal = 454;
constexpr int kCloseHover = 455;
const QString kHoverMark = QStringLiteral("1");
const QString kNoHoverMark = QStringLiteral("0");

}  // namespace

Claims::Claims(Client& c) : c_(c) {
  connectCloseButtons(c_.Score.Form, c_.Score.Image1);
  connectCloseButtons(c_.Hero.Form, c_.Hero.Image1);
}

// The controls live in the Client, and their mouseMove handlers capture this object, so they must
// be cleared before it goes.
Claims::~Claims() {
  disconnectCloseButtons(c_.Score.Form, c_.Score.Image1);
  disconnectCloseButtons(c_.Hero.Form, c_.Hero.Image1);
}

void Claims::connectCloseButtons(Control& form, ControlArray<2>& Image1) {
  Control& close = Image1[1];
  c_.LoadResPic(close, kCloseNormal);
  close.setTag(kNoHoverMark);
  for (Control& button : Image1) {
    button.setMousePointer(kPointerCustom);
    // The parameter is itself a reference, so the lambda binds to the Client's control and stays
    // usable after this method returns.
    button.handlers.click = [&form] { form.hide(); };
  }
  close.handlers.mouseMove = [this, &close](MouseButton, QPointF) {
    close.setTag(kHoverMark);
    c_.LoadResPic(close, kCloseHover);
  };
  form.handlers.mouseMove = [this, &close](MouseButton, QPointF) {
    // The tag remembers which picture is up; without this test every pointer move over the form
    // would load the normal picture again.
    if (close.tag() != kHoverMark) return;
    close.setTag(kNoHoverMark);
    c_.LoadResPic(close, kCloseNormal);
  };
}

void Claims::disconnectCloseButtons(Control& form, ControlArray<2>& Image1) {
  for (Control& button : Image1) button.handlers.click = nullptr;
  Image1[1].handlers.mouseMove = nullptr;
  form.handlers.mouseMove = nullptr;
}

void Claims::DoOperate(int16_t operCode, uint8_t seatBit, std::array<int16_t, 3>& tiles) {
  // The zq:: is needed: the bare name would find this member instead of the free function.
  zq::DoOperate(c_, operCode, seatBit, tiles);
}

void Claims::TimeOutPlay() { zq::TimeOutPlay(c_); }

void Claims::AutoPlay() { zq::TimeOutPlay(c_); }

void Claims::ShowResult() { zq::ShowResult(c_); }

void Claims::SaveJuInfo(int16_t handNumber) { zq::SaveJuInfo(c_, handNumber); }

void Claims::LoadJuInfo(int16_t handNumber) { zq::LoadJuInfo(c_, handNumber); }

void Claims::ClearScoreState(int16_t list) {
  if (Control* l = c_.Score.State.at(list)) l->clearLines();
}

void Claims::AddScoreState(int16_t list, const QString& line) {
  if (Control* l = c_.Score.State.at(list)) l->addLine(line);
}

void Claims::showAvatar(Control& image, int16_t picIndex) {
  if (picIndex >= 0 && size_t(picIndex) < c_.pics.TouPicID.size())
    c_.LoadResPic(image, c_.pics.TouPicID[size_t(picIndex)]);
}

void Claims::SetScoreSeat(int16_t view, int16_t picIndex, const QString& name) {
  Control* avatar = c_.Score.Tou.at(view);
  if (!avatar) return;
  showAvatar(*avatar, picIndex);
  // Only Tou was asked about view, so this direct index relies on ID being at least as long.
  c_.Score.ID[size_t(view)].setCaption(name);
}

void Claims::SetScoreAvatarTag(int16_t view, int16_t picIndex) {
  // The index is stored as decimal text, 7 as "7", without a check against TouPicID and without
  // touching the picture.
  if (Control* avatar = c_.Score.Tou.at(view)) avatar->setTag(QString::number(picIndex));
}

void Claims::SetHeroSeat(int16_t view, int16_t picIndex, const QString& name) {
  Control* avatar = c_.Hero.Tou.at(view);
  if (!avatar) return;
  showAvatar(*avatar, picIndex);
  c_.Hero.ID[size_t(view)].setCaption(name);
}

void Claims::ShowHero() {
  // Placed before it is shown, so the window does not appear at its former position first.
  centreOverTable(c_, c_.Hero.Form);
  c_.Hero.Form.showInFront();
}

void Claims::AddHeroNum(const QString& line) { c_.Hero.Num.addLine(line); }

void Claims::AddHeroGrade(int16_t view, const QString& line) {
  if (Control* grade = c_.Hero.Grade.at(view)) grade->addLine(line);
}

void Claims::ShowScoreBoard() {
  centreOverTable(c_, c_.Score.Form);
  c_.Score.Form.showInFront();
}

void Claims::ClearScoreWindows() {
  HeroModel& h = c_.Hero;
  ScoreBoardModel& s = c_.Score;
  for (size_t d = 0; d < kSeatCount; ++d) {
    h.Tou[d].clearPicture();
    h.ID[d].setCaption(QString());
    h.Grade[d].clearLines();
    h.sumScore[d].setCaption(QString());
    s.Tou[d].clearPicture();
    s.ID[d].setCaption(QString());
    s.State[d].clearLines();
    // Each pass clears two lists that lie four apart: d = 1 empties State[1] and State[5].
    s.State[d + 4].clearLines();
  }
  h.Num.clearLines();
  h.Form.hide();
  s.Form.hide();
}

}  // namespace zq
