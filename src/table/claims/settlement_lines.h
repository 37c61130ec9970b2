#pragma once
// The settlement table `result` (one row of 63 columns per seat, filled from the four
// settlement lines of a hand) and the win-pattern lines it gives each seat's detail list of the
// score board, with the flowers each line is worth.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

#include "common/game_data.h"

namespace zq {

class Client;

using ResultTable = std::array<std::array<int16_t, kResultColumns>, kSeatCount>;

// The columns of `result` the client reads. Column 2 + n holds payload byte n of the seat's
// settlement line; columns 0 and 1 hold two of its 16-bit values.
namespace ResultCol {
constexpr int BaseStake = 0;    // the room's base stake
constexpr int Currency = 1;     // low 8 bits 1: gold coins, else gold bars
constexpr int KongFlowers = 2;  // flowers from kongs
constexpr int Concealed = 3;    // 0: the hand was never opened
constexpr int Discarder = 5;    // low 4 bits: seat bit of the seat that gave the winning tile
constexpr int ShunBao = 7;      // 1: this seat pays as 顺包
constexpr int FanBao = 8;       // 1: this seat pays as 反包
constexpr int KongWins = 9;     // wins on a kong's replacement tile
constexpr int NoFlower = 10;    // 0: a win without flowers
constexpr int RobbedKong = 11;  // seat bit of the seat whose kong was robbed
constexpr int FirstTiles = 12;  // not 0: a win on the first tiles
constexpr int Heavenly = 14;    // with FirstTiles: above 0 the dealer's, 0 another seat's
constexpr int WinFirst = 15;    // 15..18: any of them not 0 means the seat won
constexpr int WinLast = 18;
constexpr int Shapes = 16;       // high 4 bits 七星 / 十三烂, low 4 bits seven pairs
constexpr int AllPungs = 17;     // high 4 bits 8 or more: all pungs
constexpr int Wait = 18;         // low 4 bits 4 大吊车 / 2 seven pairs, high 4 bits the wait
constexpr int ChangeFirst = 22;  // 22..29: the gold change's magnitude, little-endian
constexpr int ChangeLast = 29;
constexpr int ChangeSign = 30;  // 2: a loss; 1 the gaining seat
constexpr int LevelFirst = 31;  // 31..46: the new level text, GBK pairs
constexpr int LevelLast = 46;
}  // namespace ResultCol

// The fixed pattern lines. Their blanks are part of the layout: every text stands as the
// score board has always shown it.
enum class HuType {
  Tianhu,         // 天胡
  Dihu,           // 地胡
  Zimo,           // self-drawn
  Hupai,          // won on a discard or a robbed kong
  QiangGangMark,  // marks the seat whose kong was robbed
  DianPao,        // marks the seat that gave the winning tile
  QiXing,
  ShiSanLan,
  PengDaDiaoSelf,  // all pungs with the big wait, self-drawn
  PengDaDiaoOut,   // ... on a discard
  DaDiaoSelf,
  DaDiaoOut,
  PengPeng,
  QiDuiSelf,
  QiDuiOut,
  DuiDao,
  DanDiao,
  KaZhang,
  BianZhang,
  QiangGang,  // the robbed-kong bonus
  WuHuaGuo,
  ShunBao,
  FanBao,
  MenQing,
  Base,
  Separator,
  Count
};

struct HuTypeEntry {
  const char16_t* text;
  int16_t flowers;  // added to the seat's flowers when the line is written for it
};

extern const std::array<HuTypeEntry, static_cast<size_t>(HuType::Count)> HuTypeTable;

QString huTypeText(HuType t);

// What the pattern lines give the four detail lists: the lines, by seat st, and the flowers
// each seat's own lines are worth.
struct HuTypeLines {
  std::array<QStringList, kSeatCount> lines;
  std::array<int16_t, kSeatCount> flowers{};
};

// The pattern lines of a settlement, for the player seated at `ownSeatBit`.
HuTypeLines huTypeLines(const ResultTable& result, uint8_t ownSeatBit);

// The pattern lines appended to the score board's detail lists, their flowers added to
// parthuaNum.
void ShowHuType(Client& c);

// Readings of one seat's row.
using ResultRow = std::array<int16_t, kResultColumns>;
bool wonHand(const ResultRow& row);
bool goldCoinRoom(const ResultRow& row);
QString currencyWord(const ResultRow& row);  // 金币 or 金条
// The seat's gold change, signed.
double goldChangeOf(const ResultRow& row);
// The seat's new level text, up to 8 double-byte characters.
QString levelTextOf(const ResultRow& row);

}  // namespace zq
