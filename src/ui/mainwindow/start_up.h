#pragma once
// The start of the program: the main window's load event. In one pass it refuses a second
// instance, sizes the window to the screen and fixes the scale every layout uses, puts the
// game state and the software timers into their start values, starts the music, lays out the
// table, reads the hall's command line, checks the goods catalogue, builds the login frame,
// opens the connection, shows the window and lets the hall's orders in. Everything after it
// runs from the main tick, the socket and the user.
#include <QSize>
#include <QString>
#include <memory>

#include "platform/message_box.h"

namespace zq {

class Client;
class MainForm;
class SingleInstance;
struct CmdLine;
struct WindowGeometry;

// The texts of the start-up's boxes; all have the title kWarningTitle.
inline constexpr char kAlreadyRunningText[] = "Zarquen麻将游戏已经运行！";
inline constexpr char kNoCommandLineText[] = "本游戏需从游戏大厅中启动！";
inline constexpr char kGoodsConfigText[] = "请检查Vorma大厅配置文件！";
inline constexpr char kConnectingText[] = "正在连接服务器...";
inline constexpr char kDefaultHallCaption[] = "Vorma山庄";

// Exit codes of the start-up's ends.
constexpr int kExitGaveWay = 0;  // another instance runs
constexpr int kExitRefused = 1;  // no command line, a broken one, no goods catalogue

// What the start-up does to the window itself and to the lock against a second instance: the
// main window gives these, and a client run without a window (a fuzzing harness) gives none.
class StartUpWindow {
 public:
  virtual ~StartUpWindow() = default;
  // False when another instance of the program holds the lock.
  virtual bool claimInstance() = 0;
  virtual void setCaptionIdle() = 0;
  // The window's rows and its columns, in pixels.
  virtual void placeVertically(double top, double height) = 0;
  virtual void placeHorizontally(double left, double width) = 0;
  virtual void DrawSkinFrame() = 0;
  virtual void keepFrameUnderTable() = 0;
  virtual void show() = 0;
  virtual void setTitle(const QString& title) = 0;
};

class StartUp {
 public:
  StartUp(Client& client, MainForm& form, SingleInstance& instance);
  StartUp(Client& client, StartUpWindow& window);
  ~StartUp();
  StartUp(const StartUp&) = delete;
  StartUp& operator=(const StartUp&) = delete;

  // MainForm_Form_Load with the whole command text the hall passed and the screen's size in
  // pixels. Returns false when it ended the program (a running program never returns then; a
  // test's process control records the end and the start-up stops there).
  bool MainForm_Form_Load(const QString& commandText, QSize screenPixels);

 private:
  bool end(int exitCode);
  bool refuseSecondInstance(const CmdLine& line);
  void setStartFlags();
  void fitToScreen(const WindowGeometry& g);
  void dressSmallScreen();
  void resetLinkAndChat();
  void startMusic();
  void resetSeatChange();
  void resetTable();
  void resetHand();
  bool readCommandLine(const CmdLine& line);
  void showRoom(const QString& room);
  bool checkGoods(const CmdLine& line);
  bool connectToServer();
  void finishAfterShow(const CmdLine& line);

  Client& c_;
  std::unique_ptr<StartUpWindow> ownWindow_;  // the main window's, when built from it
  StartUpWindow& window_;
};

}  // namespace zq
