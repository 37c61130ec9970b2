#pragma once
// The hall's command line (CmdLine): one argument of "$"-separated pieces, read once at
// start-up. Reading it changes nothing; the start-up stores what it carries.
//
// A player's line ends with "$". The hall writes fifteen fields and the two goods pieces,
// each followed by "$":
//
//   account$key$host$port$room$mode$proxy host$proxy port$proxy user$proxy password$
//   use captions$hall title$game title$items allowed$items site$goods site$goods folder$
//
// Fields 1 to 15 are read in that order from the "$"-terminated pieces; a shorter line leaves
// the fields it does not carry at their start values (that is not an error). The goods site and
// the goods folder are always the third-last and the second-last piece of the line split at
// every "$" (the last piece of a player's line is the empty text after its final "$").
//
// A spectator's line does not end with "$": the watched player's numeric user id follows the
// last "$". It always begins with fields 1 to 5; the goods pieces, when the hall sends them,
// come right before the id, and any leading run of fields 6 to 15 between the two:
//
//   account$key$host$port$room$id
//   account$key$host$port$room$[fields 6 to 15, each with its "$"]goods site$goods folder$id
//
// Fields 1 to 5 are the first five pieces whatever follows them. The goods pieces are the
// third-last and second-last pieces when at least two pieces lie between field 5 and the id;
// with one piece there it is field 6 and the line has no goods pieces. A spectator line with
// fewer than five fields cannot be read and is refused (refusedField() names the first one it
// lacks).
//
// Numbers: fields 4 and 8 (ports) are whole numbers 0 to 65535; fields 6, 14, 15 and the goods
// site are whole numbers within 16 bits (a sign and digits, spaces around them allowed); the
// watched player's id is a number of 0 or more. Field 11 is set when the number it begins with
// equals 1 ("1", "1.0", "1 and more"). A number that does not read leaves its value at the start
// value and is listed in `malformed`. Whether that stops the start-up is refusedField(): the
// numbers the connection cannot do without (the mode; the server port in modes 0 and 5; the
// proxy port and the proxy user and password, at most 255 characters, in mode 5), and of a
// spectator fields 1 to 5 and the watched player's id. The start-up then says so in a box,
// restores the hall and ends; it never connects somewhere a broken line would send it. Any
// other malformed number (the item plug-in switch and site, the goods site) keeps its start
// value: 0, which leaves the item plug-in off.
#include <QString>
#include <cstdint>
#include <vector>

namespace zq {

// Field numbers beyond the fifteen positional ones, for `malformed` and refusedField().
constexpr int kGoodsSiteField = 16;
constexpr int kWatchedIdField = 17;
constexpr int kCmdLineFields = 15;
constexpr int kSpectatorFields = 5;  // a spectator's line always carries fields 1 to 5
constexpr int kProxyTextMax = 255;   // the proxy user and password lengths are one byte

struct CmdLine {
  QString text;             // the line, trimmed of white space at both ends
  bool IsWatching = false;  // the line does not end with "$"
  int fieldCount = 0;       // how many of fields 1 to 15 the line carries

  QString account;          // 1: custom(0).Name and LoginUser
  QString LoginKey;         // 2
  QString ServerHost;       // 3
  uint16_t ServerPort = 0;  // 4
  QString room;             // 5: the caption of Location
  int16_t ConnectMode = 0;  // 6: 0 direct, 5 through the SOCKS5 proxy, others nowhere
  QString ProxyHost;        // 7
  uint16_t ProxyPort = 0;   // 8
  QString ProxyUser;        // 9
  QString ProxyPass;        // 10
  bool UseCaption = false;  // 11
  QString HallCaption;      // 12
  QString GameCaption;      // 13
  int16_t Prop_swicth = 0;  // 14: 1 allows the item plug-in
  int16_t LoginSiteId = 0;  // 15

  bool hasGoods = false;  // the line has the goods pieces
  int16_t GoodsSiteId = 0;
  QString GoodsBaseDir;

  double uidnum = 0;  // the watched player's numeric user id (spectators)

  std::vector<int> malformed;  // fields whose number did not read, in the order met

  bool empty() const { return text.isEmpty(); }
  bool carries(int field) const { return fieldCount >= field; }
  bool isMalformed(int field) const;
  // The first field that keeps the start-up from going on (see above), or 0.
  int refusedField() const;
};

CmdLine readCmdLine(const QString& commandText);

// What the box of a refused field calls it: "游戏服务器端口" and the like.
QString cmdFieldName(int field);

}  // namespace zq
