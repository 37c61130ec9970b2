#pragma once
// The treasure-chest draw after a hand: the own player picks one of five closed chests within
// five seconds (or one is picked at random), or the other players' chest groups are shown and
// picked for at random; the picked chests slide to the table centre, the prizes roll up in
// the prop label, the opened chests slide to their owners and the settlement follows. The
// countdown runs on the main tick (link/prop_tick_service), the roll-up on TimerProp, the
// movements on a step sequence of their own.
#include <QString>
#include <array>
#include <cstdint>

#include "core/item_plugin.h"
#include "items/chest/step_sequence.h"

namespace zq {

class Client;
class Control;

// The prop label's timed hiding, shared by the plug-in's label entries and the draw.
struct PropLabelTiming {
  bool PropLabelTimed = false;
  int16_t PropLabelTick = 0;
  int16_t PropLabelTicks = 0;
};

class ChestDraw {
 public:
  static constexpr int kChests = 15;
  static constexpr int kGroup = 5;    // chests of one seat
  static constexpr int kStepMs = 37;  // between two places of a sliding chest
  static constexpr int kMoveSteps = 5;
  static constexpr int kLabelPauseMs = 1000;  // the final lines stay after the settlement

  ChestDraw(Client& c, PropLabelTiming& label);
  ChestDraw(const ChestDraw&) = delete;
  ChestDraw& operator=(const ChestDraw&) = delete;

  // The chest geometry and pictures the plug-in gave when it loaded.
  void setBaoInfo(const BaoInfo& info) { info_ = info; }
  const BaoInfo& baoInfo() const { return info_; }

  void PlayBaoXiang();
  void MainForm_ImgProp_Click(int16_t index);
  // The own pick (0..4), or -1 for the other seats' picks.
  void OpenBao(int16_t index);
  // TimerProp's roll-up part; nothing while no roll-up runs.
  void rollTick();
  void ShowBaoPrize(int n);

  // The countdown, the roll-up and the movements stopped where they are.
  void stop();
  // ImgProp(1..14) removed, ImgProp(0) hidden and disabled.
  void removeChests();

  bool rollOn() const { return BaoRollOn; }
  // A draw is under way whose settlement is still to come: counting down, or opening a pick.
  bool settlementAhead() const;
  bool moving() const { return moves_.running(); }

  // Draw state.
  std::array<int16_t, 4> BaoPick{-1, -1, -1, -1};
  bool BaoRollOn = false;
  int16_t BaoRollStep = 0;
  int16_t BaoRollSteps = 0;
  std::array<QString, 4> BaoNames{};
  struct {
    std::array<float, 4> StepGold{};
    std::array<double, 4> ShownGold{};
    int16_t NameWidth = 0;
    int16_t DigitWidth = 0;
  } BaoRoll;

 private:
  Control* chest(int k);
  void showChest(int k, bool enabled);
  void showPrompt(const QString& prompt);
  int16_t randomChest();
  void MoveBao(int16_t i, bool towardCentre, int16_t seat);
  void MoveInSteps(double x0, double y0, double x1, double y1, Control& c);
  void startRollUp();
  void endRollUp();
  void settle();
  void setUpPrizeLabel();
  void showRollingLines();
  void showFinalLines();
  void addToLog(const QString& text);

  Client& c_;
  PropLabelTiming& label_;
  BaoInfo info_;
  StepSequence moves_;
  bool opening_ = false;  // a pick is being opened: a second one is not
};

}  // namespace zq
