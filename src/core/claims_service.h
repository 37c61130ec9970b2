#pragma once
// What the link and the main window ask of claims, win and settlement.
#include <QString>
#include <array>
#include <cstdint>

namespace zq {

class ClaimsService {
 public:
  virtual ~ClaimsService() = default;
  // A seat's confirmed operation (chow, pung, the kong kinds, win), the own seat included.
  virtual void DoOperate(int16_t operCode, uint8_t seatBit, std::array<int16_t, 3>& tiles) = 0;
  // Plays the own turn when the countdown ran out.
  virtual void TimeOutPlay() = 0;
  virtual void AutoPlay() = 0;
  // The settlement display after the four settlement lines.
  virtual void ShowResult() = 0;
  virtual void SaveJuInfo(int16_t handNumber) = 0;
  virtual void LoadJuInfo(int16_t handNumber) = 0;

  // The score board Score and the history window Hero, as the drawn hand fills them.
  // Score.State(list), 0..7: emptied, or one line added.
  virtual void ClearScoreState(int16_t list) = 0;
  virtual void AddScoreState(int16_t list, const QString& line) = 0;
  // Score.Tou(view) shows avatar TouPicID(picIndex) (kept as it is for -1), Score.ID(view) the
  // name.
  virtual void SetScoreSeat(int16_t view, int16_t picIndex, const QString& name) = 0;
  // Score.Tou(view) keeps the avatar index as its tag, for the hand record.
  virtual void SetScoreAvatarTag(int16_t view, int16_t picIndex) = 0;
  // Hero.Tou(view) shows avatar TouPicID(picIndex), Hero.ID(view) the name.
  virtual void SetHeroSeat(int16_t view, int16_t picIndex, const QString& name) = 0;
  // Hero centred on the main window, shown in front.
  virtual void ShowHero() = 0;
  // A line added to Hero.Num, or to Hero.Grade(view).
  virtual void AddHeroNum(const QString& line) = 0;
  virtual void AddHeroGrade(int16_t view, const QString& line) = 0;
  // Score centred on the main window and shown.
  virtual void ShowScoreBoard() = 0;
  // Score and Hero emptied (avatars, names, lists, totals) and hidden, as when leaving.
  virtual void ClearScoreWindows() = 0;
};

class NullClaims final : public ClaimsService {
 public:
  void DoOperate(int16_t, uint8_t, std::array<int16_t, 3>&) override {}
  void TimeOutPlay() override {}
  void AutoPlay() override {}
  void ShowResult() override {}
  void SaveJuInfo(int16_t) override {}
  void LoadJuInfo(int16_t) override {}
  void ClearScoreState(int16_t) override {}
  void AddScoreState(int16_t, const QString&) override {}
  void SetScoreSeat(int16_t, int16_t, const QString&) override {}
  void SetScoreAvatarTag(int16_t, int16_t) override {}
  void SetHeroSeat(int16_t, int16_t, const QString&) override {}
  void ShowHero() override {}
  void AddHeroNum(const QString&) override {}
  void AddHeroGrade(int16_t, const QString&) override {}
  void ShowScoreBoard() override {}
  void ClearScoreWindows() override {}
};

}  // namespace zq
