#pragma once
// The shared table state: tile slots, the per-seat table and player records, the settlement
// table and the game-state values that the message handlers, timers and screens all read and
// write. Plain data, owned by the Client; everything runs on the user-interface thread.
#include <QString>
#include <array>
#include <bitset>
#include <cstdint>

#include "common/account_id.h"

namespace zq {

// A tile: high nibble the suit bit (1 honours, 2 bamboo, 4 characters, 8 dots), low nibble the
// face (1-9; honours 1 East, 2 South, 3 West, 4 North, 5 Red, 6 Green, 7 White).
using PaiCode = int16_t;

constexpr int kTileCount = 136;  // four of each of the 34 faces
constexpr int kSeatCount = 4;
constexpr int kSlotCount = 18;  // tile places of one seat
constexpr int kResultColumns = 63;

// Slot kinds of PaiSlot::typ.
enum PaiTyp : int16_t {
  PaiTyp_Empty = 0,
  PaiTyp_Concealed = 1,
  PaiTyp_Chow = 2,
  PaiTyp_Pung = 3,
  PaiTyp_ExposedKong = 4,
  PaiTyp_ConcealedKong = 5,
  PaiTyp_AddedKong = 6,
};

struct PaiSlot {
  int16_t typ = PaiTyp_Empty;
  int16_t Value = 0;  // tile code
  int16_t ind = -1;   // tile image 0..135 showing it, -1 none
};

// The table record of one seat (custom), by relative seat; element 4 is a scratch copy.
struct SeatInfo {
  AccountId Name;                // account id of the seat's player
  int32_t JuScore = 0;           // score in the last hand result
  uint8_t Seat = 0;              // seat bit, 0 before the seat is assigned
  int16_t Zhuang = 0;            // -1 when the seat is the dealer
  int16_t OutX = 0, OutY = 0;    // place of the next discard
  int16_t OutX0 = 0, OutY0 = 0;  // origin of the discard rows
  int16_t PaiX = 0, PaiY = 0;    // first hand tile and base line of the hand
  std::array<PaiSlot, kSlotCount> mj{};
  int16_t MJ_p = 0;      // slot of the third tile of the next meld
  int16_t PaiStart = 0;  // first slot of the concealed tiles
  int16_t PaiNum = 0;    // number of concealed tiles
  int16_t QX_SUM = 0;    // wild tiles among the concealed tiles
  // Honour tiles laid out alone by one-tile kongs: East (OutNum), Red, Green, White.
  int16_t HongNum = 0, OutNum = 0, PosNum1 = 0, PosNum2 = 0, PosNum3 = 0, SidePosNum = 0;
  int16_t SnapOutNum0 = 0, SnapOutNum1 = 0;  // kept by a restored or watched table
};

// The name and avatar of a seat kept for the hand record (JuUser), by relative seat.
struct JuUserInfo {
  QString name;      // nickname
  QString PicIndex;  // avatar index 0..19 as decimal text
};

// The player record of one seat (Detail), by relative seat.
struct UserInfo {
  QString username;  // nickname; empty for an empty seat
  QString uface;     // avatar code; "w..." selects the female set
  uint8_t usex = 0;  // 1 male, 0 female
  QString ulocation;
  double uscore = 0;
  double umember = 0;  // member level 0..6
  double ucoin = 0;    // gold
  double uextra1 = 0;
  QString ulevel;
  double uextra2 = 0, uextra3 = 0;
  double uextra4 = 0;  // bits 16..23: room code
  int32_t ulogin = 0, uoffline = 0, uwin = 0, ulose = 0;
  AccountId uid;  // account id
  QString utitle;
  QString udialect;   // "27" dialect voices, "00" Mandarin voices
  QString urole;      // voice role code
  uint8_t uage = 0;   // voice age code: 2 female, 3 male
  double uidnum = 0;  // numeric user id
  int16_t uvip = 0;   // VIP level 0..6
};

struct GameData {
  // Tables and seats.
  std::array<SeatInfo, kSeatCount + 1> custom{};
  std::array<UserInfo, kSeatCount> Detail{};
  std::array<AccountId, kSeatCount> PlayerName{};  // seat names, by absolute seat index
  std::array<QString, kSeatCount> SavedRole{};     // voice role given to each view at seating
  std::array<bool, 6> RoleUsedF{};       // voice slots given to female players at this seating
  std::array<bool, 6> RoleUsedM{};       // the same for male players
  std::array<AccountId, 3> OtherName{};  // the other players' accounts at game start, view - 1
  int16_t PlayerNum = 0;
  int16_t SeatMsgCount = 0;
  bool NeedSeatDraw = false;
  std::array<int32_t, kSeatCount> Wealth{};
  int32_t MyWealth = 0;
  bool WealthDouble = false;
  bool DiceDouble = false;
  QString WealthRate;
  bool IsWatching = false;
  std::array<JuUserInfo, kSeatCount> JuUser{};

  // Hand.
  int16_t JuNum = 0;
  std::array<double, kSeatCount> TotalScore{};  // gold changes summed since the login reply
  bool JuRunning = false;
  bool IsStarting = false;
  bool IsPlaying = false;
  bool IsDealing = false;
  int16_t HandStarted = 0;
  bool DeskCleared = false;
  bool GameRunning = false;
  bool IsGameOver = false;
  bool WaitNextJu = false;
  int32_t GameID = 0;     // the running game, from the game start; sent back when reconnecting
  int16_t WildTile = -1;  // -1 none
  int16_t FanPai = 0;
  std::array<int16_t, kSeatCount> ShowPaiMode{};
  // The wall: the next image a normal draw takes, and the next a kong's replacement takes.
  int16_t WallHead = 0, WallTail = 0;
  bool WallEmpty = false;     // the tail has met the head
  bool DrawNormal = true;     // false between a kong and its replacement draw
  bool HandComplete = false;  // the own hand has been complete once in this hand
  // Working tile sizes by view, rounded; each routine that lays tiles out sets the ones it needs.
  std::array<int16_t, kSeatCount> PaiW{}, PaiH{};
  std::array<int16_t, 2> DiceNum{};  // first and second die of the hand
  // The running hand as a restored table announces it: dealer's seat bit and first two dice.
  uint8_t ZhuangSeat = 0;
  std::array<int16_t, 2> HandDice{};
  bool OutPaiTaken = false;  // a kong since the last draw: the next draw leaves the centre alone
  bool PropSeatsPending = false;  // the next player info re-announces the seats to the plug-in
  // Tiles laid open by the hand's claims, by suit index Log2(HS) and face - 1.
  std::array<std::array<int16_t, 9>, kSeatCount> SeenMeldTiles{};
  // Wall tiles left at the hand's end (first reveal message): codes, wall images, count.
  std::array<int16_t, 5> EndPai{};
  std::array<int16_t, 5> EndPaiPos{};
  uint8_t EndPaiNum = 0;
  // The discard on offer in the table centre, its image (-1 none) and its discarder's view;
  // where it was put in its row.
  int16_t OutPai = 0;
  int16_t OutPaiInd = -1;
  uint8_t OutSt = 0;
  int16_t OutPaiX = 0, OutPaiY = 0;
  // The own discard moved to the centre on the click, before the server's echo.
  int16_t LockOut = 0;
  int16_t LockOutPai = 0;
  // The right seat's discards in row order, for re-stacking its rows.
  std::array<int16_t, 24> MyOutInd{};
  int16_t MyOutNum = 0;
  // Images of the honour tiles each seat laid out alone: DaPaiInd[st][4 * column + n].
  std::array<std::array<int16_t, 16>, kSeatCount> DaPaiInd{};
  // A table rebuilt from snapshot frames (a restore, a joining spectator): per view the seat's
  // discard count, the set's largest head count and smallest tail value, the wall images the
  // set has handed out (counted again from 0 at each set's first frame) and which they are,
  // and whether a set has ever completed.
  std::array<int16_t, kSeatCount> SnapArg{};
  int16_t SnapLow = 0;
  int16_t SnapTailNum = 0;
  int16_t SnapWallNum = 0;
  std::bitset<kTileCount> SnapImageUsed;
  bool SnapDone = false;
  // Per view the last discard the set laid in the seat's rows (-1 none): until the next discard
  // or claim, the tile on offer may be one of them.
  std::array<int16_t, kSeatCount> SnapLastOut{-1, -1, -1, -1};
  // Other seats' concealed kongs of the hand: image, tile and seat.
  std::array<int16_t, 16> GangRecInd{}, GangRecPai{}, GangRecSeat{};
  int16_t GangRecNum = 0;
  // Revealed tiles of the other seats at the hand's end, by view 1..3.
  std::array<std::array<int16_t, kSlotCount>, kSeatCount> LiangPaiVal{};
  int16_t Winner = -1;
  std::array<int16_t, kSeatCount> parthuaNum{};
  std::array<double, kSeatCount> ScoreChange{};
  int16_t ScoreShown = 0;
  int16_t getPaiNum = 0;
  std::array<std::array<int16_t, kResultColumns>, kSeatCount> result{};
  int16_t ResultCount = 0;  // settlement lines of the hand received, 0..3 between messages
  QString ResultNote;       // note of the last settlement line
  int16_t JuResultNum = 0;  // round results of the hand received, 0..3 between messages
  std::array<double, kSeatCount> SubTotal{};
  std::array<int16_t, kSeatCount> CapFlag{};
  int16_t TingMode = 0;

  // Turn and prompt.
  int16_t WaitSeconds = 0;
  // The turn length the login reply gave (the start value before it): the boss key sets
  // WaitSeconds to 0, restoring the window gives this back.
  int16_t TurnSeconds = 8;
  int16_t LeftSeconds = 0;
  bool CanDaPai = false;
  bool OperSent = false;
  int16_t Oper_Mode = 0;
  std::array<int16_t, 6> OperFlag{};
  int16_t GangOper = 0;
  bool GangOffered = false;  // the current own prompt offers a kong
  // Own hand slots of the chow pairs found (pair k in 2k, 2k + 1; 0 and 1 the pair requested)
  // and of the kong candidates (the one requested first).
  std::array<int16_t, 6> cindex{};
  std::array<int16_t, 10> GangList{};
  bool AutoMode = false;
  int16_t TimeOutCount = 0;
  int16_t TimeOutLimit = 0;
  bool TingFlag = false;   // the own hand is declared ready
  int16_t SpeakIndex = 0;  // action word shown by the last operation display

  // Window and connection.
  float ScaleX = 0, ScaleY = 0;
  bool BossKeyOn = false;
  bool StartHint = false;
  std::array<int16_t, 9> AnNiuFlag{};
  std::array<int16_t, 9> AnNiuHover{};
  bool BankHover = false;            // the bank button shows its hover picture
  std::array<int16_t, 2> AltCKey{};  // the Alt then C latch: 0 after Alt, 1 after C
  float TipDownX = 0, TipDownY = 0;  // where the left button went down on the tip panel
  bool WebPageFailed = false;        // the first embedded page failed to load
  bool ReconnectFlag = false;
  bool g_bCanRecon = false;
  bool g_bWaitLogin = false;
  bool g_bReconnected = false;
  int32_t HallHwnd = 0;
  bool g_bRoundEnd = false;
  bool RandSeat = false;
  bool ShuffleWait = false;
  bool Shuffling = false;
  int16_t ShuffleIndex = 0;
  std::array<QString, 4> ShuffleText{};
  QString AdUrl;
  std::array<int16_t, kSeatCount> VipTick{};
  std::array<int16_t, kSeatCount> VipFrame{};
  bool VipAnim = false;
  double roombase = 0;
  int16_t direction = 0;
  int32_t g_buy_smoke_num = 0;
  bool g_can_buy_flg = false;
  bool g_start_buy_flg = false;
};

}  // namespace zq
