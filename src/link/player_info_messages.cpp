// Player infos: the decoder of the player-info frame, the seating of each player by view, the
// seat displays, the seat-wind draw and voice assignment, and the spectator's seating.
#include <QColor>
#include <algorithm>
#include <cmath>
#include <optional>
#include <random>

#include "common/tiles.h"
#include "core/client.h"
#include "core/command_bar.h"
#include "link/link.h"
#include "link/player_info.h"
#include "link/seat_display.h"
#include "link/table_messages.h"
#include "platform/clock.h"
#include "platform/text_codec.h"

namespace zq {

namespace {

// Fields of the player-info frame: offset and width in bytes.
constexpr int kNameAt = 16, kNameBytes = 32;
constexpr int kFaceAt = 48, kFaceBytes = 16;
constexpr int kSexAt = 64;
constexpr int kLocationAt = 72, kLocationBytes = 8;
constexpr int kScoreAt = 80, kMemberAt = 88, kCoinAt = 96, kExtra1At = 104;
constexpr int kLevelAt = 112, kLevelBytes = 16;
constexpr int kExtra2At = 128, kExtra3At = 136, kExtra4At = 144;
constexpr int kLoginAt = 152, kOfflineAt = 156, kWinAt = 160, kLoseAt = 164;
constexpr int kUidAt = 168, kUidBytes = 16;
constexpr int kTitleAt = 184, kTitleBytes = 24;
constexpr int kReadyAt = 208;
constexpr int kVipAt = 209;
constexpr int kDialectAt = 210, kRoleAt = 218, kVoiceCodeBytes = 8;
constexpr int kIdNumAt = 226;
constexpr int kWealthAt = 234;
constexpr int kRuleAAt = 238, kRuleBAt = 240;
constexpr int kPluginOffAt = 255;

constexpr uint8_t kOwnRecordSeat = 15;
constexpr int kAvatarCount = 20;
constexpr int kFemaleAvatars = 10;  // "w..." codes take the pictures from 10 on

QString charOf(std::span<const uint8_t> bytes) { return gbk::decode(bytes); }

// Every byte one character; a byte of 0x80 or more alone is no GBK character.
QString singleByteText(const NetPacket& f, int at, int width) {
  QString out;
  for (int j = at; j < at + width && f[j] != 0; ++j) out += charOf(std::span(&f[j], 1));
  return out;
}

// A byte of 0x80 or more starts a two-byte character while a second byte is left in the field.
QString nicknameText(const NetPacket& f, int at, int width) {
  QString out;
  for (int j = 0; j < width && f[at + j] != 0;) {
    const int n = f[at + j] >= 0x80 && j + 1 < width ? 2 : 1;
    out += charOf(std::span(&f[at + j], size_t(n)));
    j += n;
  }
  return out;
}

// Read in pairs until a pair whose first byte is 0; a 0 as second byte is padding.
QString pairText(const NetPacket& f, int at, int width) {
  QString out;
  for (int j = at; j + 1 < at + width && f[j] != 0; j += 2) out += charOf(std::span(&f[j], 2));
  out.remove(QChar(0));
  return out;
}

// An unsigned little-endian 64-bit number, built from the highest byte down as a double.
double number64(const NetPacket& f, int at) {
  double v = 0;
  for (int k = 7; k >= 0; --k) v = v * 256 + f[at + k];
  return v;
}

// A 32-bit counter; one whose highest byte is 0x80 or more does not fit and counts as 0.
int32_t counter32(const NetPacket& f, int at) { return f[at + 3] >= 0x80 ? 0 : readLe32(f, at); }

std::optional<QColor> nicknameColour(int16_t vip) {
  static constexpr int kColours[7][3] = {{128, 255, 255}, {112, 245, 137}, {2, 101, 237},
                                         {255, 255, 0},   {235, 36, 36},   {181, 46, 238},
                                         {255, 132, 0}};
  if (vip < 0 || vip > 6) return std::nullopt;
  const int* rgb = kColours[vip];
  return QColor(rgb[0], rgb[1], rgb[2]);
}

// Byte 255 switches the plug-in off for this table; otherwise a plug-in not loaded yet loads.
void switchPlugin(Client& c, const NetPacket& msg) {
  ItemsData& items = c.items;
  if (msg[kPluginOffAt] != 0 || items.Prop_swicth != 1)
    items.Prop_GameDllState = -1;
  else if (items.Prop_GameDllState == 0)
    c.services.items->InitProp();
}

// The seat-change display ends with the first player info after it; the page under it goes in
// every case.
void endSeatChange(Client& c) {
  MainFormModel& f = c.MainForm;
  if (f.TimerShuffle->isActive() || f.LblShuffle.visible() || c.game.ShuffleWait) {
    f.TimerShuffle->stop();
    endShuffleDisplay(c);
  }
  f.WebBrowser2.hide();
}

// The seat's player announced to the plug-in; a refusal shuts the plug-in down.
void registerWithPlugin(Client& c, int view, int16_t seatBit) {
  const GameData& g = c.game;
  const UserInfo& d = g.Detail[size_t(view)];
  const bool accepted = c.items.Prop_GameDll->SetUserinfo(
      d.username, g.custom[size_t(view)].Name.text(), seatBit, static_cast<int16_t>(view),
      d.umember != 0, d.usex, d.utitle, d.uface);
  if (accepted) return;
  int16_t flag = 0;
  c.services.items->ExitProp(flag);
  c.items.Prop_GameDllState = -1;
}

// A frame for the own seat bit: the plug-in hears the own record again and the wealth badge
// follows the multiplier; the own record itself stays as the frame for seat 15 left it.
void refreshOwnSeat(Client& c, const NetPacket& msg) {
  GameData& g = c.game;
  MainFormModel& f = c.MainForm;
  if (g.Detail[0].ucoin > 0 && c.items.pluginUp()) {
    registerWithPlugin(c, 0, g.custom[0].Seat);
    f.Tou[0].hide();
    f.Tou[0].setEnabled(false);
  }
  g.MyWealth = UserinfoWealth(msg);
  if (g.MyWealth == 0) {
    hideWealthBadge(c);
    return;
  }
  g.Wealth[0] = g.MyWealth;
  f.lbwealth.setCaption(QString::number(GetWealthBeishu(g)));
  f.Imgwealth.show();
  f.lbwealth.show();
}

// The view of a player without a seat yet: the left seat for the first, then the first seat
// whose name is empty; -1 when none is free.
int newPlayerView(Client& c, const AccountId& account) {
  GameData& g = c.game;
  int v = -1;
  if (g.PlayerNum < 1) {
    v = 1;
  } else {
    for (int k = 1; k <= 3 && v < 0; ++k)
      if (c.MainForm.Nid[size_t(k)].caption().isEmpty()) v = k;
  }
  if (v < 0) return -1;
  g.custom[size_t(v)].Name = account;
  ++g.PlayerNum;
  // The table is full before its first hand: the hall steps back behind the table.
  if (g.PlayerNum == 3 && g.HandStarted == 0) bringTableForward(c);
  return v;
}

// The view the frame describes, or -1 when nothing more is shown for it: the own seat bit
// (refreshed here), a seat value that is no seat, a new player with no seat free, or a seat
// bit while the own seat is not known (it would land on the own record).
int viewOf(Client& c, uint8_t seat, const AccountId& account, const NetPacket& msg) {
  GameData& g = c.game;
  if (seat == kOwnRecordSeat) {
    g.AnNiuFlag[2] = 0;
    return 0;
  }
  if (seat == 0) return newPlayerView(c, account);
  if (!isSeatBit(seat)) return -1;
  if (c.items.pluginUp())
    for (int16_t k = 1; k <= 3; ++k) c.items.Prop_GameDll->rec_state(2, true, k);
  if (seat == g.custom[0].Seat) {
    refreshOwnSeat(c, msg);
    return -1;
  }
  if (!isSeatBit(g.custom[0].Seat)) return -1;
  return RelativeSeat(g.custom[0].Seat, seat);
}

// All three others ready again after a hand: the start button back and the table cleared.
void restartWhenAllReady(Client& c) {
  const MainFormModel& f = c.MainForm;
  if (c.game.HandStarted <= 0) return;
  if (!f.OK[1].visible() || !f.OK[2].visible() || !f.OK[3].visible()) return;
  setCommandButtonPicture(c, 2, 6);
  c.game.AnNiuFlag[2] = -1;
  clearTableForNextHand(c);
}

// Name with title, gold and level of a seat.
void showSeatTexts(Client& c, int view) {
  const UserInfo& d = c.game.Detail[size_t(view)];
  MainFormModel& f = c.MainForm;
  f.Nid[size_t(view)].setCaption(QStringLiteral("[") + d.utitle + QStringLiteral("] ") +
                                 d.username);
  f.Cash[size_t(view)].setCaption(QString::number(d.ucoin, 'f', 0) + QStringLiteral("金币"));
  f.Level[size_t(view)].setCaption(d.ulevel);
}

void showVipBadge(Client& c, int view) {
  GameData& g = c.game;
  const int16_t vip = g.Detail[size_t(view)].uvip;
  Control& badge = c.MainForm.img_vip[size_t(view)];
  g.VipTick[size_t(view)] = 0;
  if (vip < 1 || vip > 6) {
    badge.hide();
    return;
  }
  c.LoadResPic(badge, kVipPictureBase + 4 * vip);
  badge.showInFront();
  g.VipFrame[size_t(view)] = 1;
  g.VipAnim = true;
}

void showRulesAndWealth(Client& c, int view, const NetPacket& msg) {
  GameData& g = c.game;
  MainFormModel& f = c.MainForm;
  if (msg[kRuleAAt] == 1) f.lbfont[0].show();
  if (msg[kRuleBAt] == 1) f.lbfont[2].show();
  g.MyWealth = UserinfoWealth(msg);
  if (g.MyWealth == 0) {
    hideWealthBadge(c);
    return;
  }
  f.lbfont[0].show();
  f.lbfont[2].show();
  f.lbfont[1].hide();
  f.Imgwealth.setTop(g.ScaleY * 607.0 - g.ScaleY * 300.0);
  g.Wealth[size_t(view)] = g.MyWealth;
  showWealthBadge(c, GetWealthBeishu(g));
}

void showSeat(Client& c, int view, const NetPacket& msg) {
  GameData& g = c.game;
  MainFormModel& f = c.MainForm;
  const UserInfo& d = g.Detail[size_t(view)];
  const auto st = static_cast<int16_t>(view);
  const int16_t n = AvatarIndex(d.uface);

  c.services.claims->SetScoreAvatarTag(st, n);
  c.LoadResPic(f.Tou[size_t(view)], c.pics.TouPicID[size_t(n)]);
  showSeatTexts(c, view);
  if (const auto colour = nicknameColour(d.uvip)) f.Nid[size_t(view)].setForeColor(*colour);
  showVipBadge(c, view);
  c.services.claims->SetHeroSeat(st, n, d.username);
  g.JuUser[size_t(view)] = {d.username, QString::number(n)};
  if (g.PlayerNum == 3 && !g.DeskCleared) {
    clearTableForNextHand(c);
    f.Sysmsg[0].clearLines();
    f.Sysmsg[0].addLine(QStringLiteral("游戏将在15秒内开始"));
  }
  showRulesAndWealth(c, view, msg);
}

// The player of view v seated and shown.
void seatPlayer(Client& c, int view, const AccountId& account, const NetPacket& msg) {
  GameData& g = c.game;
  MainFormModel& f = c.MainForm;
  const size_t v = size_t(view);
  g.custom[v].Name = account;
  if (msg[kReadyAt] == 1) f.OK[v].showInFront();
  GetUserinfo(g.Detail[v], msg);
  if (g.Detail[v].ucoin > 0 && c.items.pluginUp()) {
    const int16_t seatBit = g.custom[v].Seat != 0 ? g.custom[v].Seat : Pow2(int16_t(view));
    registerWithPlugin(c, view, seatBit);
    f.Tou[v].hide();
    if (c.items.pluginUp()) c.items.Prop_GameDll->rec_state(2, true, int16_t(view));
  }
  restartWhenAllReady(c);
  showSeat(c, view, msg);
}

// After four seat names, the fourth player info draws the seat winds and gives the voices.
void seatingDraw(Client& c) {
  GameData& g = c.game;
  if (!g.NeedSeatDraw || g.SeatMsgCount != 4) return;
  g.NeedSeatDraw = false;
  g.SeatMsgCount = 5;
  c.services.handFlow->DrawSeatWind(Log2(g.custom[0].Seat));
  c.services.handFlow->ShowZhiNan();
  g.AnNiuFlag[5] = 0;
  g.AnNiuFlag[6] = 0;
  std::mt19937 generator(
      static_cast<uint32_t>(c.platform.clock.wallTime().time().msecsSinceStartOfDay()));
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  AssignSeatVoices(g, [&] { return uniform(generator); });
}

// The view of seat bit b seen from the watched seat bit s: 3 right, 2 opposite, 1 left, 0 none.
int spectatorView(int s, int b) {
  if (b == 2 * s || (b == 1 && s == 8)) return 3;
  if (s == 4 * b || b == 4 * s) return 2;
  if (s == 2 * b || (b == 8 && s == 1)) return 1;
  return 0;
}

// The watched player (the one whose numeric id the command line gave) takes the own seat and
// the other three sit around it.
void seatAroundWatched(Client& c, const std::array<UserInfo, kSeatCount>& U) {
  GameData& g = c.game;
  auto& buf = c.link.UserinfoBuf;
  int watched = -1;
  for (int k = 0; k < kSeatCount && watched < 0; ++k)
    if (U[size_t(k)].uidnum == g.Detail[0].uidnum) watched = k;
  // Without a real seat bit for the watched player no view can be worked out.
  if (watched < 0 || !isSeatBit(buf[size_t(watched)][kFrameSeat] & 15)) return;
  g.custom[0].Seat = buf[size_t(watched)][kFrameSeat] & 15;
  g.custom[0].Name = U[size_t(watched)].uid;
  c.services.handFlow->ShowZhiNan();
  g.Detail[0] = U[size_t(watched)];
  const int s = g.custom[0].Seat;
  for (size_t j = 0; j < kSeatCount; ++j) {
    const uint8_t b = buf[j][kFrameSeat] & 15;
    buf[j][kFrameSeat] = b;
    const int view = spectatorView(s, b);
    if (view == 0) continue;
    g.custom[size_t(view)].Seat = b;
    g.custom[size_t(view)].Name = U[j].uid;
    g.Detail[size_t(view)] = U[j];
  }
}

// The spectator's seating from the four stored player infos.
void ShowAllUserinfo(Client& c) {
  GameData& g = c.game;
  std::array<UserInfo, kSeatCount> U{};
  for (size_t k = 0; k < kSeatCount; ++k) GetUserinfo(U[k], c.link.UserinfoBuf[k]);
  seatAroundWatched(c, U);
  markDealerAndBreakWall(g);
  for (int k = 0; k < kSeatCount; ++k) {
    const UserInfo& d = g.Detail[size_t(k)];
    const int16_t n = AvatarIndex(d.uface);
    c.LoadResPic(c.MainForm.Tou[size_t(k)], c.pics.TouPicID[size_t(n)]);
    c.services.claims->SetScoreSeat(int16_t(k), n, d.username);
    c.services.claims->SetHeroSeat(int16_t(k), n, d.username);
    showSeatTexts(c, k);
  }
}

// A spectator keeps the first four player infos; the fourth seats the table. False when the
// frame ends here.
bool storeForSpectator(Client& c, const NetPacket& msg) {
  auto& buf = c.link.UserinfoBuf;
  size_t k = 0;
  while (k < buf.size() && buf[k][kFrameCmd] != 0) ++k;
  // Once the four are stored, further player infos are handled like a player's.
  if (k == buf.size()) return true;
  buf[k] = msg;
  if (k < 3) return false;
  ShowAllUserinfo(c);
  return true;
}

}  // namespace

void GetUserinfo(UserInfo& Dinfo, const NetPacket& frame) {
  UserInfo& d = Dinfo;
  d.username = nicknameText(frame, kNameAt, kNameBytes);
  d.uface = singleByteText(frame, kFaceAt, kFaceBytes);
  if (d.uface.isEmpty()) d.uface = QStringLiteral("m1");
  d.usex = frame[kSexAt];
  d.ulocation = pairText(frame, kLocationAt, kLocationBytes);
  d.uscore = number64(frame, kScoreAt);
  d.umember = number64(frame, kMemberAt);
  d.ucoin = number64(frame, kCoinAt);
  d.uextra1 = number64(frame, kExtra1At);
  d.ulevel = pairText(frame, kLevelAt, kLevelBytes);
  d.uextra2 = number64(frame, kExtra2At);
  d.uextra3 = number64(frame, kExtra3At);
  d.uextra4 = number64(frame, kExtra4At);
  d.ulogin = counter32(frame, kLoginAt);
  d.uoffline = counter32(frame, kOfflineAt);
  d.uwin = counter32(frame, kWinAt);
  d.ulose = counter32(frame, kLoseAt);
  d.uid = UserinfoAccount(frame);
  d.utitle = pairText(frame, kTitleAt, kTitleBytes);
  d.uvip = frame[kVipAt];
  d.udialect = singleByteText(frame, kDialectAt, kVoiceCodeBytes);
  d.urole = singleByteText(frame, kRoleAt, kVoiceCodeBytes);
  d.uidnum = number64(frame, kIdNumAt);
}

AccountId UserinfoAccount(const NetPacket& frame) {
  return AccountId::fromField(std::span(frame).subspan(kUidAt, kUidBytes));
}

int32_t UserinfoWealth(const NetPacket& frame) { return counter32(frame, kWealthAt); }

int16_t AvatarIndex(const QString& uface) {
  const qsizetype len = uface.size();
  if (len < 2 || len > 3) return 0;
  int number = 0;
  for (qsizetype k = 1; k < len; ++k) {
    const char16_t ch = uface[k].unicode();
    if (ch < u'0' || ch > u'9') return 0;
    number = number * 10 + (ch - u'0');
  }
  int n = number - 1;
  if (n < 0) return 0;
  if (n >= kFemaleAvatars) n = 0;
  if (uface.startsWith(QLatin1Char('w'))) n += kFemaleAvatars;
  return n < kAvatarCount ? static_cast<int16_t>(n) : 0;
}

namespace {

// A voice slot 0..2 at random; a slot taken already gives way to the lowest free one of 0..3.
int takeVoiceSlot(std::array<bool, 6>& used, double r) {
  int j = std::clamp(static_cast<int>(std::floor(r * 3)), 0, 2);
  if (used[size_t(j)]) {
    for (int k = 0; k <= 3; ++k) {
      if (!used[size_t(k)]) {
        j = k;
        break;
      }
    }
  }
  used[size_t(j)] = true;
  return j;
}

}  // namespace

void AssignSeatVoices(GameData& g, const std::function<double()>& random) {
  g.RoleUsedF.fill(false);
  g.RoleUsedM.fill(false);
  for (size_t i = 0; i < kSeatCount; ++i) {
    UserInfo& d = g.Detail[i];
    if (d.usex == 0) {
      const int j = takeVoiceSlot(g.RoleUsedF, random());
      d.udialect = QStringLiteral("27");
      d.urole = j % 2 == 0 ? QStringLiteral("10") : QStringLiteral("20");
    } else if (d.usex == 1) {
      const int j = takeVoiceSlot(g.RoleUsedM, random());
      d.udialect = QStringLiteral("27");
      d.urole = j % 2 == 0 ? QStringLiteral("20") : QStringLiteral("40");
    }
    g.SavedRole[i] = d.urole;
    d.uage = d.usex != 0 ? 3 : 2;
  }
}

void TableMessages::Cmd20_UserInfo(MsgInfo& info) {
  const NetPacket& msg = c_.link.Msg;
  GameData& g = c_.game;
  switchPlugin(c_, msg);
  info.Seat &= 15;
  g.IsGameOver = false;
  if (g.IsWatching && !storeForSpectator(c_, msg)) return;
  endSeatChange(c_);
  const AccountId account = UserinfoAccount(msg);
  if (g.NeedSeatDraw) ++g.SeatMsgCount;
  const int view = viewOf(c_, info.Seat, account, msg);
  if (view >= 0) seatPlayer(c_, view, account, msg);
  seatingDraw(c_);
}

}  // namespace zq
