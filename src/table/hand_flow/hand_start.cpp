// The seat-wind draw, the compass, the dice, the start animation and the seat-change text.
#include <random>

#include "common/tiles.h"
#include "common/voice_file.h"
#include "core/client.h"
#include "core/control.h"
#include "platform/clock.h"
#include "platform/waits.h"
#include "table/hand_flow/hand_flow.h"
#include "table/hand_flow/hand_geometry.h"

namespace zq {

namespace {

// The seat-wind tiles: the standing back, then the own-hand face of the seat's wind.
constexpr int kSeatWindBack = kStandingBackOffset;  // view 0
constexpr int kNorthWindFace = 147;                 // minus the seat index: W, S, E
constexpr double kSeatWindPause = 0.5;

// The dice: SZ_Image 0..5 are the faces one to six, 6..15 the tumbling frames.
constexpr int kFirstTumblingFrame = 6;
constexpr int kLastTumblingFrame = 15;
constexpr int kMinRollSteps = 20;  // a roll shows steps + 1 frames
constexpr int kMaxRollSteps = 24;
// A frame lasts the timer resolution the roll was made for (2 ms asked, 15.6 ms had).
constexpr double kDiceFrameSeconds = 0.0156;
constexpr double kFacesShownSeconds = 0.6;
constexpr double kBetweenRollsSeconds = 0.5;
constexpr double kDiceLeft[2] = {400, 560};
constexpr double kDiceTop = 344;

// The start animation: three frames, then the end.
constexpr int kLastAnimationFrame = 2;

// The generator of one animation, seeded from the time of day as the clock tells it.
std::mt19937 seededGenerator(const Clock& clock) {
  return std::mt19937(static_cast<uint32_t>(clock.wallTime().time().msecsSinceStartOfDay()));
}

int randomIn(std::mt19937& gen, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(gen);
}

bool hasFace(int16_t value) { return value >= 1 && value <= 6; }

void showDicePicture(MainFormModel& f, size_t die, size_t element) {
  const Control& source = f.SZ_Image[element];
  f.Sai_Image[die].setPicture(source.image(), source.picture());
}

void placeAndShowDice(Client& c) {
  MainFormModel& f = c.MainForm;
  for (size_t i = 0; i < 2; ++i) {
    f.Sai_Image[i].move(kDiceLeft[i] * c.game.ScaleX, kDiceTop * c.game.ScaleY);
    f.Sai_Image[i].show();
  }
}

void hideDice(MainFormModel& f) {
  for (Control& die : f.Sai_Image) die.hide();
}

void noZeroDie(int16_t& value) {
  if (value == 0) value = 1;
}

// One roll: tumbling frames, the last one showing the two values, each frame on screen for a
// frame time; then the faces stay a moment and both dice go.
void rollDice(Client& c, std::mt19937& gen, int16_t first, int16_t second) {
  MainFormModel& f = c.MainForm;
  const int steps = randomIn(gen, kMinRollSteps, kMaxRollSteps);
  for (int j = 0; j <= steps; ++j) {
    showDicePicture(f, 0, size_t(randomIn(gen, kFirstTumblingFrame, kLastTumblingFrame)));
    showDicePicture(f, 1, size_t(randomIn(gen, kFirstTumblingFrame, kLastTumblingFrame)));
    if (j == steps) {
      const int16_t values[2] = {first, second};
      for (size_t die = 0; die < 2; ++die) {
        // A value no face shows leaves its die without one: it is out of the last frame.
        if (hasFace(values[die]))
          showDicePicture(f, die, size_t(values[die] - 1));
        else
          f.Sai_Image[die].hide();
      }
    }
    c.platform.waits.Wait(kDiceFrameSeconds);
  }
  c.platform.waits.Delay(kFacesShownSeconds);
  hideDice(f);
}

}  // namespace

void HandFlow::DrawSeatWind(int16_t ownSeatIndex) {
  GameData& g = c_.game;
  PlayEffectSound(*c_.services.sound, c_.sound, Sound_QuPai);
  // The tiles stand as the own hand does, whatever size the last layout left behind (none
  // before the first hand).
  setTileSize(g, TileSet::Standing, 0);
  const double w = g.PaiW[0];
  const double h = g.PaiH[0];
  const QRectF& table = c_.MainForm.Pic1.place();
  const double left0 = table.width() / 2 - 2 * w;
  const double top0 = nearInt(table.height() / 2 - h);
  for (int i = 0; i < 4; ++i) {
    Control& t = tile(i);
    t.setPlace(QRectF(left0 + i * w, top0, w, h));
    if (!showTile(i, kSeatWindBack)) return;
    t.show();
  }
  c_.platform.waits.Delay(kSeatWindPause);
  std::mt19937 gen = seededGenerator(c_.platform.clock);
  const int k = randomIn(gen, 0, 3);
  // Only a seat index names a wind; the caller's Log2 of a seat bit always is one.
  if (ownSeatIndex >= 0 && ownSeatIndex <= 3) showTile(k, kNorthWindFace - ownSeatIndex);
  c_.platform.waits.Delay(kSeatWindPause);
  for (int i = 0; i < 4; ++i) tile(i).hide();
}

void HandFlow::ShowZhiNan() {
  uint8_t& own = c_.game.custom[0].Seat;
  if (own == 0) own = 1;  // North
  const auto& ids = c_.pics.ZhiNanPicID;
  const size_t view = Log2(own);
  // A step that fails is left out; the compass is shown in any case.
  if (view < ids.size()) c_.LoadResPic(c_.MainForm.ZhiNan, ids[view]);
  c_.MainForm.ZhiNan.show();
}

void HandFlow::ShowSaiZi(uint8_t dealerSt, std::array<int16_t, 4>& dice) {
  MainFormModel& f = c_.MainForm;
  PlayEffectSound(*c_.services.sound, c_.sound, Sound_ZhiSe);
  noZeroDie(dice[0]);
  noZeroDie(dice[1]);
  placeAndShowDice(c_);
  std::mt19937 gen = seededGenerator(c_.platform.clock);
  rollDice(c_, gen, dice[0], dice[1]);
  if (dealerSt >= kSeatCount) return;
  c_.platform.waits.Delay(kBetweenRollsSeconds);
  PlayEffectSound(*c_.services.sound, c_.sound, Sound_ZhiSe);
  for (Control& die : f.Sai_Image) die.show();
  noZeroDie(dice[2]);
  noZeroDie(dice[3]);
  rollDice(c_, gen, dice[2], dice[3]);
}

void HandFlow::MainForm_Timer_ani_Timer() {
  MainFormModel& f = c_.MainForm;
  for (Control& frame : f.Picture_ani) frame.hide();
  const int frame = f.Timer_aniTag.toInt() + 1;  // a tag that is no number counts as 0
  f.Timer_aniTag = QString::number(frame);
  if (frame > kLastAnimationFrame) {
    f.Timer_ani->stop();
    c_.game.IsStarting = false;
  } else if (Control* shown = f.Picture_ani.at(frame)) {
    shown->showInFront();
  }
}

void HandFlow::MainForm_TimerShuffle_Timer() {
  GameData& g = c_.game;
  if (g.ShuffleIndex < 0 || size_t(g.ShuffleIndex) >= g.ShuffleText.size()) g.ShuffleIndex = 0;
  c_.MainForm.LblShuffle.setCaption(g.ShuffleText[size_t(g.ShuffleIndex)]);
  ++g.ShuffleIndex;
  if (size_t(g.ShuffleIndex) >= g.ShuffleText.size()) g.ShuffleIndex = 0;
}

}  // namespace zq
