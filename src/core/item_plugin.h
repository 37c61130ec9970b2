#pragma once
// The item plug-in: an outside component that shows and trades items at the table. The
// client drives it through these members, in argument order; it never calls the client by
// itself but queues what it wants done (GetSendBuff), which the main tick fetches.
#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "core/net_packet.h"

namespace zq {

// Chest geometry and pictures, in the main window's coordinates.
struct BaoInfo {
  std::array<std::array<int32_t, 2>, 15> BaoPos{};     // left, top of the 15 chest images
  std::array<int32_t, 2> BaoCentre{};                  // the table centre point
  std::array<std::array<int32_t, 2>, 4> BaoSeatPos{};  // where an opened chest goes, by st
  std::array<int32_t, 2> BaoLabelPos{};                // centre and top of the prop label
  std::array<int16_t, 2> BaoRollTiming{};              // roll-up tick in ms, roll-up steps
  QImage BaoPicClosed;
  std::array<int32_t, 2> BaoClosedSize{};
  QImage BaoPicOpened;
  std::array<int32_t, 2> BaoOpenedSize{};
};

// One queued request of the plug-in.
// What a queued request of the plug-in asks for.
enum PropQueueKind : int16_t {
  PropQueue_SysMsg = 0,    // a line in the system messages
  PropQueue_Text = 1,      // a text label over the table
  PropQueue_Frame = 2,     // a frame for the server
  PropQueue_TouClick = 3,  // a click on a seat's avatar (1..3)
  PropQueue_KeyDown = 4,   // a key pressed on the table
  PropQueue_TouHover = 5,  // the mouse over a seat's avatar (0..3)
};

// The state kinds the plug-in hears through rec_state.
enum PropStateKind : int16_t {
  PropState_Connection = 3,  // the connection to the server is up or down
};

struct PropQueueEntry {
  QImage picture;
  QString text;
  std::vector<uint8_t> frame;  // a whole frame for the server (PropQueue_Frame)
  int16_t kind = -1;           // a PropQueueKind
  std::vector<int32_t> rect;   // kind 1: width, height, left, top of the label
  std::vector<int32_t> style;  // kind 1: hide interval, repeats, font size, colour, alignment
};

class ItemPlugin {
 public:
  virtual ~ItemPlugin() = default;
  // False (not usable) leaves the plug-in off.
  virtual bool Initdll(const QString& account, const QString& loginKey, const QString& mode,
                       const QString& configName, int16_t scaleMode, const QString& siteId) = 0;
  // True when the chest draw is offered; fills the chest geometry and pictures.
  virtual bool GetBaoInfo(BaoInfo& info) = 0;
  // False: the plug-in refuses the player.
  virtual bool SetUserinfo(const QString& nickname, const QString& accountId, int16_t seatBit,
                           int16_t st, bool member, uint8_t sex, const QString& title,
                           const QString& avatar) = 0;
  virtual void ClearUser(int16_t st) = 0;
  virtual bool Ainit(const QString& configFile) = 0;
  // kind 1 sound switch, 2 seat taken or freed (with the seat), 3 connection up or down.
  virtual void rec_state(int16_t kind, bool state, int16_t seat) = 0;
  virtual void Rec_MSG(const NetPacket& frame) = 0;
  virtual int32_t CheckSendBuff() = 0;
  virtual void GetSendBuff(PropQueueEntry& entry) = 0;
  virtual void InitShowEnd() = 0;
  // 1 when the settlement results are filled and final.
  virtual int32_t GetScoreInfo(std::array<QString, 4>& extraText, std::array<double, 4>& extraGold,
                               std::array<std::array<QString, 4>, 2>& baoChs) = 0;
  virtual void InitShowNext(bool firstDeal) = 0;
  virtual void ShowGif(int16_t kind, bool opening) = 0;
  virtual void SetKeyDown(int16_t key) = 0;
  virtual void setbankstate(int16_t state) = 0;
  virtual void FixBuffPos() = 0;
  virtual void UpdataMyProp(bool flag) = 0;
  virtual void InitExit(int16_t flag) = 0;
};

// The entry point a plug-in library exports: it returns a new instance the caller owns.
extern "C" {
using CreateItemPluginFn = ItemPlugin* (*)();
}
inline constexpr const char* kCreateItemPluginSymbol = "zq_create_item_plugin";

}  // namespace zq
