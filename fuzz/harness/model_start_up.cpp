#include "harness/model_start_up.h"

#include "common/picture_ids.h"
#include "core/client.h"
#include "link/link.h"
#include "link/login.h"
#include "platform/message_box.h"
#include "ui/mainwindow/command_line.h"
#include "ui/mainwindow/start_up.h"
#include "ui/mainwindow/table_layout.h"
#include "ui/mainwindow/window_geometry.h"

namespace zq::fuzz {

namespace {

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

bool end(Client& c, int exitCode) {
  c.platform.process.endProgram(exitCode);
  return false;
}

void setStartFlags(Client& c) {
  GameData& g = c.game;
  g.StartHint = true;
  g.AutoMode = false;
  g.WaitSeconds = g.TurnSeconds = 8;
  g.g_bRoundEnd = false;
  g.WebPageFailed = false;
  c.MainForm.WebBrowser2.hide();
}

void fitToScreen(Client& c) {
  const WindowGeometry g = windowGeometryFor(QSize(kCanvasWidth, kCanvasHeight));
  c.MainForm.Pic1.setPlace(twipsToPixels(QRectF(g.table)));
  c.game.ScaleX = static_cast<float>(g.ScaleX);
  c.game.ScaleY = static_cast<float>(g.ScaleY);
}

void resetLinkAndChat(Client& c) {
  c.link.timers = SoftTimers{};
  c.chat.CanChat = true;
  c.game.g_bWaitLogin = false;
  c.sound.MusicOn = true;
  c.sound.VosFlag1 = true;
  c.sound.SoundOn = true;
}

void startMusic(Client& c) {
  SoundPlayer& sound = *c.services.sound;
  sound.InitSoundPath();
  if (!c.sound.SoundOn) return;
  sound.InitDSound();
  sound.StopWav();
  sound.PlaySoundbyFile(c.sound.SoundFile[1], true);
  sound.SetWavVolume(3000);
}

void resetSeatChange(Client& c) {
  GameData& g = c.game;
  g.g_bCanRecon = false;
  g.ShuffleIndex = 0;
  c.MainForm.TimerShuffle->stop();
  c.MainForm.LblShuffle.hide();
  c.MainForm.ImgShuffle.hide();
  g.ShuffleWait = false;
  g.Shuffling = false;
  g.ShuffleText = {QStringLiteral("正在随机换座中.."), QStringLiteral("正在随机换座中..."),
                   QStringLiteral("正在随机换座中...."), QStringLiteral("正在随机换座中.....")};
}

void resetTable(Client& c) {
  GameData& g = c.game;
  g.DeskCleared = false;
  c.link.ChatBlinkNum = 0;
  g.PlayerNum = 0;
  g.HandStarted = 0;
}

void resetHand(Client& c) {
  GameData& g = c.game;
  g.JuNum = 0;
  g.JuRunning = false;
  g.OutPaiInd = -1;
  c.link.BlinkInd = -1;
  g.g_can_buy_flg = false;
  g.g_start_buy_flg = false;
  g.g_buy_smoke_num = 0;
}

void showRoom(Client& c, const QString& room) {
  Control& location = c.MainForm.Location;
  double size = location.fontSize();
  if (c.game.ScaleX < 1) size = 10;
  if (room.size() > 10) size -= 2;
  location.setFontSize(size);
  location.setCaption(room);
}

bool readCommandLine(Client& c, const CmdLine& line) {
  GameData& g = c.game;
  LinkData& l = c.link;
  ItemsData& items = c.items;
  g.IsWatching = line.IsWatching;
  if (line.carries(1)) {
    g.custom[0].Name = AccountId::fromText(line.account);
    items.LoginUser = line.account;
  }
  if (line.carries(2)) items.LoginKey = line.LoginKey;
  if (line.carries(3)) l.ServerHost = line.ServerHost;
  if (line.carries(4)) l.ServerPort = line.ServerPort;
  if (line.carries(5)) showRoom(c, line.room);
  if (line.carries(6)) l.ConnectMode = line.ConnectMode;
  if (line.carries(7)) l.ProxyHost = line.ProxyHost;
  if (line.carries(8)) l.ProxyPort = line.ProxyPort;
  if (line.carries(9)) l.ProxyUser = line.ProxyUser;
  if (line.carries(10)) l.ProxyPass = line.ProxyPass;
  if (line.carries(12)) c.linkParts().hall.HallCaption = line.HallCaption;
  if (line.carries(14)) items.Prop_swicth = line.Prop_swicth;
  if (line.carries(15)) items.LoginSiteId = QString::number(line.LoginSiteId);
  if (line.IsWatching) g.Detail[0].uidnum = line.uidnum;

  if (const int field = line.refusedField()) {
    c.platform.messageBox.show(
        text(kWarningTitle),
        QStringLiteral("大厅传来的%1无效，请从游戏大厅重新进入游戏！").arg(cmdFieldName(field)));
    c.linkParts().hall.RestoreHallWindow();
    return end(c, kExitRefused);
  }
  return true;
}

bool checkGoods(Client& c, const CmdLine& line) {
  if (line.hasGoods) {
    c.items.GoodsBaseDir = line.GoodsBaseDir;
    c.items.GoodsSiteId = QString::number(line.GoodsSiteId);
  }
  ItemsService& items = *c.services.items;
  items.initGoodsPic();
  if (!items.GetAllGoods()) {
    c.platform.messageBox.show(text(kWarningTitle), text(kGoodsConfigText));
    return end(c, kExitRefused);
  }
  return true;
}

bool connectToServer(Client& c) {
  LinkData& l = c.link;
  c.linkParts().tick.SetTimerBong(false);
  l.ServerLinked = true;
  if (!BuildLoginBuf(l, c.game.custom[0].Name, c.items.LoginKey)) {
    LoginRefused(c, 0);
    return false;
  }
  OpenConnection(c);
  return true;
}

void finishAfterShow(Client& c, const CmdLine& line) {
  GameData& g = c.game;
  if (!line.UseCaption) c.linkParts().hall.HallCaption = text(kDefaultHallCaption);
  g.WaitSeconds = g.TurnSeconds = 10;
  g.AutoMode = false;
  InitPlayAreaLayout(c);
  c.services.items->initJadeTask();
  g.custom[0].Seat = 0;
  g.g_bReconnected = false;
  g.IsGameOver = false;
  c.linkParts().hall.installWindowProc();
}

}  // namespace

bool startUpOnModel(Client& c, const QString& commandText) {
  const CmdLine line = readCmdLine(commandText);
  c.frames.InitBuffer();
  setStartFlags(c);
  fitToScreen(c);
  resetLinkAndChat(c);
  startMusic(c);
  resetSeatChange(c);
  resetTable(c);
  InitPicID(c.pics, c.game.ScaleX);
  InitDeskLayout(c);
  resetHand(c);
  c.services.match->initMatchData();
  c.services.items->initChipFrm();
  c.match.G_MatchType = 0;

  if (line.empty()) {
    c.platform.messageBox.show(text(kWarningTitle), text(kNoCommandLineText));
    return end(c, kExitRefused);
  }
  if (!readCommandLine(c, line)) return false;
  c.match.G_MatchType = c.services.match->GetMatchTypeById(c.match.G_MatchID);
  c.services.match->ShowMainFormByMatchType();
  if (!checkGoods(c, line)) return false;

  c.MainForm.Sysmsg[0].clearLines();
  c.MainForm.Sysmsg[0].addLine(text(kConnectingText));
  if (!connectToServer(c)) return false;
  c.linkParts().hall.RestoreHallWindow();
  finishAfterShow(c, line);
  return true;
}

}  // namespace zq::fuzz
