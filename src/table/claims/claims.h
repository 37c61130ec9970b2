#pragma once
// The claims service: what the link and the main window ask of claims, win and settlement,
// over the Client's state. The score board and the history window are written here on their
// control models (Client::Score, Client::Hero).
#include "core/claims_service.h"
#include "core/control.h"
#include "core/form_place.h"

namespace zq {

class Client;

class Claims final : public ClaimsService {
 public:
  // Connects the score windows' own events on their controls (close buttons, hover marks).
  explicit Claims(Client& c);
  ~Claims() override;
  Claims(const Claims&) = delete;
  Claims& operator=(const Claims&) = delete;

  void DoOperate(int16_t operCode, uint8_t seatBit, std::array<int16_t, 3>& tiles) override;
  void TimeOutPlay() override;
  // The computer play that would stand in for the time-out play is never switched on; should
  // it be, the time-out play answers.
  void AutoPlay() override;

  void ShowResult() override;
  void SaveJuInfo(int16_t handNumber) override;
  void LoadJuInfo(int16_t handNumber) override;

  void ClearScoreState(int16_t list) override;
  void AddScoreState(int16_t list, const QString& line) override;
  void SetScoreSeat(int16_t view, int16_t picIndex, const QString& name) override;
  void SetScoreAvatarTag(int16_t view, int16_t picIndex) override;
  void SetHeroSeat(int16_t view, int16_t picIndex, const QString& name) override;
  void ShowHero() override;
  void AddHeroNum(const QString& line) override;
  void AddHeroGrade(int16_t view, const QString& line) override;
  void ShowScoreBoard() override;
  void ClearScoreWindows() override;

 private:
  // A small window's close buttons: either element hides the form; element 1 shows its hover
  // picture under the pointer until the pointer is back on the form's background.
  void connectCloseButtons(Control& form, ControlArray<2>& Image1);
  void disconnectCloseButtons(Control& form, ControlArray<2>& Image1);

  // Avatar TouPicID(picIndex) on the image; an index outside the table keeps the picture.
  void showAvatar(Control& image, int16_t picIndex);

  Client& c_;
};

}  // namespace zq
