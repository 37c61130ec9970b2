#include "ui/mainwindow/start_up.h"

#include "common/picture_ids.h"
#include "core/client.h"
#include "link/link.h"
#include "link/login.h"
#include "platform/message_box.h"
#include "platform/tcp_socket.h"
#include "ui/mainwindow/command_line.h"
#include "ui/mainwindow/main_form.h"
#include "ui/mainwindow/single_instance.h"
#include "ui/mainwindow/table_layout.h"
#include "ui/mainwindow/window_geometry.h"

namespace zq {

namespace {

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

void setVertical(Control& c, double top, double height) {
  QRectF r = c.place();
  r.moveTop(top);
  r.setHeight(height);
  c.setPlace(r);
}

void setHorizontal(Control& c, double left, double width) {
  QRectF r = c.place();
  r.moveLeft(left);
  r.setWidth(width);
  c.setPlace(r);
}

// The main window and the program's lock.
class FormWindow final : public StartUpWindow {
 public:
  FormWindow(MainForm& form, SingleInstance& instance) : f_(form), instance_(instance) {}

  bool claimInstance() override { return instance_.claim(); }
  void setCaptionIdle() override { f_.CaptionBtnIdle = true; }
  void placeVertically(double top, double height) override {
    QRectF r = placeOf(&f_);
    r.moveTop(top);
    r.setHeight(height);
    setPlace(&f_, r);
  }
  void placeHorizontally(double left, double width) override {
    QRectF r = placeOf(&f_);
    r.moveLeft(left);
    r.setWidth(width);
    setPlace(&f_, r);
  }
  void DrawSkinFrame() override { f_.DrawSkinFrame(); }
  void keepFrameUnderTable() override { f_.keepFrameUnderTable(); }
  void show() override { f_.show(); }
  void setTitle(const QString& title) override { f_.setWindowTitle(title); }

 private:
  MainForm& f_;
  SingleInstance& instance_;
};

}  // namespace

StartUp::StartUp(Client& client, MainForm& form, SingleInstance& instance)
    : c_(client), ownWindow_(std::make_unique<FormWindow>(form, instance)), window_(*ownWindow_) {}

StartUp::StartUp(Client& client, StartUpWindow& window) : c_(client), window_(window) {}

StartUp::~StartUp() = default;

bool StartUp::end(int exitCode) {
  c_.platform.process.endProgram(exitCode);
  return false;
}

bool StartUp::MainForm_Form_Load(const QString& commandText, QSize screenPixels) {
  const CmdLine line = readCmdLine(commandText);

  c_.frames.InitBuffer();
  if (!refuseSecondInstance(line)) return false;
  setStartFlags();
  fitToScreen(windowGeometryFor(screenPixels));
  resetLinkAndChat();
  startMusic();
  resetSeatChange();
  resetTable();
  InitPicID(c_.pics, c_.game.ScaleX);
  InitDeskLayout(c_);
  resetHand();
  c_.services.match->initMatchData();
  c_.services.items->initChipFrm();
  c_.match.G_MatchType = 0;

  if (line.empty()) {
    c_.platform.messageBox.show(text(kWarningTitle), text(kNoCommandLineText));
    return end(kExitRefused);
  }
  if (!readCommandLine(line)) return false;
  c_.match.G_MatchType = c_.services.match->GetMatchTypeById(c_.match.G_MatchID);
  c_.services.match->ShowMainFormByMatchType();
  if (!checkGoods(line)) return false;

  c_.MainForm.Sysmsg[0].clearLines();
  c_.MainForm.Sysmsg[0].addLine(text(kConnectingText));
  if (!connectToServer()) return false;
  c_.linkParts().hall.RestoreHallWindow();
  window_.show();
  finishAfterShow(line);
  return true;
}

// A second instance says so and gives way. The hall that launched it is brought back; its
// title is field 12 of the line, read ahead for this.
bool StartUp::refuseSecondInstance(const CmdLine& line) {
  if (window_.claimInstance()) return true;
  c_.platform.messageBox.show(text(kWarningTitle), text(kAlreadyRunningText));
  c_.linkParts().hall.HallCaption = line.HallCaption;
  c_.linkParts().hall.RestoreHallWindow();
  return end(kExitGaveWay);
}

void StartUp::setStartFlags() {
  GameData& g = c_.game;
  g.StartHint = true;
  g.AutoMode = false;
  g.WaitSeconds = g.TurnSeconds = 8;
  g.g_bRoundEnd = false;
  g.WebPageFailed = false;
  c_.MainForm.WebBrowser2.hide();
  window_.setCaptionIdle();
}

// The window's height, then its width, each painting the frame when it is framed; then the
// scale, and the small screen's table.
void StartUp::fitToScreen(const WindowGeometry& g) {
  const QRectF window = twipsToPixels(QRectF(g.window));
  const QRectF table = twipsToPixels(QRectF(g.table));
  window_.placeVertically(window.top(), window.height());
  if (g.framedHeight) window_.DrawSkinFrame();
  setVertical(c_.MainForm.Pic1, table.top(), table.height());
  window_.placeHorizontally(window.left(), window.width());
  if (g.framedWidth) window_.DrawSkinFrame();
  setHorizontal(c_.MainForm.Pic1, table.left(), table.width());

  c_.game.ScaleX = static_cast<float>(g.ScaleX);
  c_.game.ScaleY = static_cast<float>(g.ScaleY);
  if (g.smallScreen()) dressSmallScreen();
  window_.keepFrameUnderTable();
}

// The small screen's table: the 800 x 600 background copied into the table picture as it is.
// The table keeps its place; the picture is not stretched to it.
void StartUp::dressSmallScreen() {
  MainFormModel& f = c_.MainForm;
  const QRectF table = f.Pic1.place();
  f.Pic1.setPicture(f.Pic2.heldPicture(), 0);
  f.Pic1.setPlace(table);
  f.Host.move(6, 172);
  f.Zhuang.move(45, 172);
  for (Control& list : f.Sysmsg) list.setFontSize(8);
}

void StartUp::resetLinkAndChat() {
  c_.link.timers = SoftTimers{};
  c_.chat.CanChat = true;
  c_.game.g_bWaitLogin = false;
  c_.sound.MusicOn = true;
  c_.sound.VosFlag1 = true;
  c_.sound.SoundOn = true;
}

// A sound device that fails switches SoundOn off inside the player; the game goes on silent.
void StartUp::startMusic() {
  SoundPlayer& sound = *c_.services.sound;
  sound.InitSoundPath();
  if (!c_.sound.SoundOn) return;
  sound.InitDSound();
  sound.StopWav();
  sound.PlaySoundbyFile(c_.sound.SoundFile[1], true);
  sound.SetWavVolume(3000);
}

void StartUp::resetTable() {
  GameData& g = c_.game;
  g.DeskCleared = false;
  c_.link.ChatBlinkNum = 0;
  g.PlayerNum = 0;
  g.HandStarted = 0;
}

void StartUp::resetHand() {
  GameData& g = c_.game;
  g.JuNum = 0;
  g.JuRunning = false;
  g.OutPaiInd = -1;
  c_.link.BlinkInd = -1;
  g.g_can_buy_flg = false;
  g.g_start_buy_flg = false;
  g.g_buy_smoke_num = 0;
}

void StartUp::resetSeatChange() {
  GameData& g = c_.game;
  g.g_bCanRecon = false;
  g.ShuffleIndex = 0;
  c_.MainForm.TimerShuffle->stop();
  c_.MainForm.LblShuffle.hide();
  c_.MainForm.ImgShuffle.hide();
  g.ShuffleWait = false;
  g.Shuffling = false;
  g.ShuffleText = {QStringLiteral("正在随机换座中.."), QStringLiteral("正在随机换座中..."),
                   QStringLiteral("正在随机换座中...."), QStringLiteral("正在随机换座中.....")};
}

// Stores what the line carries. A line the connection cannot go by is said in a box; the hall
// is brought back and the program ends.
bool StartUp::readCommandLine(const CmdLine& line) {
  GameData& g = c_.game;
  LinkData& l = c_.link;
  ItemsData& items = c_.items;
  g.IsWatching = line.IsWatching;
  if (line.carries(1)) {
    // The hall types the account; the server knows it by its GBK bytes, which every message
    // that names a player carries.
    g.custom[0].Name = AccountId::fromText(line.account);
    items.LoginUser = line.account;
  }
  if (line.carries(2)) items.LoginKey = line.LoginKey;
  if (line.carries(3)) l.ServerHost = line.ServerHost;
  if (line.carries(4)) l.ServerPort = line.ServerPort;
  if (line.carries(5)) showRoom(line.room);
  if (line.carries(6)) l.ConnectMode = line.ConnectMode;
  if (line.carries(7)) l.ProxyHost = line.ProxyHost;
  if (line.carries(8)) l.ProxyPort = line.ProxyPort;
  if (line.carries(9)) l.ProxyUser = line.ProxyUser;
  if (line.carries(10)) l.ProxyPass = line.ProxyPass;
  if (line.carries(12)) c_.linkParts().hall.HallCaption = line.HallCaption;
  if (line.carries(14)) items.Prop_swicth = line.Prop_swicth;
  if (line.carries(15)) items.LoginSiteId = QString::number(line.LoginSiteId);
  if (line.IsWatching) g.Detail[0].uidnum = line.uidnum;

  if (const int field = line.refusedField()) {
    c_.platform.messageBox.show(
        text(kWarningTitle),
        QStringLiteral("大厅传来的%1无效，请从游戏大厅重新进入游戏！").arg(cmdFieldName(field)));
    c_.linkParts().hall.RestoreHallWindow();
    return end(kExitRefused);
  }
  return true;
}

void StartUp::showRoom(const QString& room) {
  Control& location = c_.MainForm.Location;
  double size = location.fontSize();
  if (c_.game.ScaleX < 1) size = 10;
  if (room.size() > 10) size -= 2;
  location.setFontSize(size);
  location.setCaption(room);
}

bool StartUp::checkGoods(const CmdLine& line) {
  if (line.hasGoods) {
    c_.items.GoodsBaseDir = line.GoodsBaseDir;
    c_.items.GoodsSiteId = QString::number(line.GoodsSiteId);
  }
  ItemsService& items = *c_.services.items;
  items.initGoodsPic();
  if (!items.GetAllGoods()) {
    c_.platform.messageBox.show(text(kWarningTitle), text(kGoodsConfigText));
    return end(kExitRefused);
  }
  return true;
}

// The login frame, then the connection: directly (the main tick's login job sends the frame
// once the socket is up), through the proxy client, or, for any other mode, nowhere.
bool StartUp::connectToServer() {
  LinkData& l = c_.link;
  c_.linkParts().tick.SetTimerBong(false);
  l.ServerLinked = true;
  if (!BuildLoginBuf(l, c_.game.custom[0].Name, c_.items.LoginKey)) {
    LoginRefused(c_, 0);
    return false;
  }
  OpenConnection(c_);
  return true;
}

void StartUp::finishAfterShow(const CmdLine& line) {
  GameData& g = c_.game;
  if (line.UseCaption)
    window_.setTitle(line.GameCaption);
  else
    c_.linkParts().hall.HallCaption = text(kDefaultHallCaption);
  g.WaitSeconds = g.TurnSeconds = 10;
  g.AutoMode = false;
  InitPlayAreaLayout(c_);
  c_.services.items->initJadeTask();
  g.custom[0].Seat = 0;
  g.g_bReconnected = false;
  g.IsGameOver = false;
  c_.linkParts().hall.installWindowProc();
}

}  // namespace zq
