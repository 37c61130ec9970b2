#pragma once
// The main window: the borderless game window with the table picture Pic1 and every control
// of the table screen on it. Each table widget is bound once to its control in the Client's
// control model (client.MainForm), which the game logic and the layouts set; the widget shows
// the control and hands its mouse and key events to the control. The widget-only design
// (alignment, word wrap, style sheets, focus) and the skinned frame around the table are the
// window's own.
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QWidget>
#include <array>
#include <optional>

#include "controls/inode_pic.h"
#include "ui/mainwindow/control_binder.h"
#include "ui/mainwindow/table_controls.h"
#include "ui/mainwindow/web_page_view.h"
#include "ui/score/score_windows.h"

namespace zq {

class Client;
class ucAniGIF;

class MainForm : public QWidget {
  Q_OBJECT
 public:
  explicit MainForm(Client& client);
  ~MainForm() override;

  Client& client() const { return c_; }
  const ControlBinder& binder() const { return binder_; }

  void DrawSkinFrame();
  // The frame's caption controls lie under the table picture: only the frame band around it
  // shows them, and on a window without a framed top they are covered.
  void keepFrameUnderTable();

  // Window states and shutdown (window_states.cpp): the resize event runs on the first
  // display and on every minimise and restore; the unload event when the system closes the
  // window.
  void MainForm_Form_Resize();
  void MainForm_Form_Unload();

  // The skinned frame's caption buttons and drag strip (skin_frame.cpp). Only element 0 of
  // each button reacts.
  void MainForm_Imgclose_Click(int index);
  void MainForm_Imgclose_MouseDown(int index);
  void MainForm_Imgclose_MouseMove(int index);
  void MainForm_Imgclose_MouseUp(int index);
  void MainForm_ImgMin_Click(int index);
  void MainForm_ImgMin_MouseDown(int index);
  void MainForm_ImgMin_MouseMove(int index);
  void MainForm_ImgMin_MouseUp(int index);
  void MainForm_LbMove_MouseDown(Qt::MouseButton button);
  void MainForm_LbMove_MouseMove();
  void MainForm_Form_MouseMove();
  // The frame as last painted by DrawSkinFrame (null before).
  const QPixmap& skinFramePicture() const;

  // --- the table's widgets, each bound to the control of the same name

  // table picture and its background for the small screen
  PictureBox* Pic1 = nullptr;
  PictureBox* Pic2 = nullptr;

  // seats (by view st: 0 self, 1 left, 2 opposite, 3 right)
  std::array<PictureBox*, 4> Tou{};
  std::array<PictureBox*, 4> img_vip{};
  std::array<TextLabel*, 4> Nid{};
  std::array<TextLabel*, 4> Cash{};
  std::array<TextLabel*, 4> Level{};
  std::array<TextLabel*, 4> lbl_score{};
  std::array<TextLabel*, 4> lbl_sort{};
  std::array<PictureBox*, 4> OK{};
  std::array<PictureBox*, 4> imgTing{};

  // command bar and frame buttons
  std::array<PictureBox*, 9> AnNiu{};
  std::array<PictureBox*, 3> Picture_ani{};
  PictureBox* img_vipshow = nullptr;
  PictureBox* img_buyvip = nullptr;
  PictureBox* img_vipclose = nullptr;
  PictureBox* ImgJadeExch = nullptr;
  PictureBox* ImgJadeTask = nullptr;
  PictureBox* Bank = nullptr;
  TextLabel* lbl_matchtime = nullptr;
  PictureBox* pic_matchinfo = nullptr;
  std::array<TextLabel*, 3> lbl_matchinfo{};
  TextLabel* Location = nullptr;
  PictureBox* imgLocation = nullptr;
  PictureBox* imgword1 = nullptr;
  PictureBox* imgword2 = nullptr;

  // play area
  PictureBox* ZhiNan = nullptr;
  PictureBox* VorMa = nullptr;
  PictureBox* Time_Img = nullptr;
  TextLabel* Number = nullptr;
  std::array<PictureBox*, 6> Operation{};
  std::array<PictureBox*, 136> MJ_Image{};
  std::array<PictureBox*, 16> SZ_Image{};
  std::array<PictureBox*, 2> Sai_Image{};
  PictureBox* QX_Image = nullptr;
  std::array<QListWidget*, 2> Sysmsg{};
  TextLabel* Lbchat = nullptr;
  QLineEdit* Chat = nullptr;
  PictureBox* Bird = nullptr;
  WebPageView* WebBrowser1 = nullptr;
  WebPageView* WebBrowser2 = nullptr;
  PictureBox* imgBeishu = nullptr;
  TextLabel* lblDifen = nullptr;
  PictureBox* Imgwealth = nullptr;
  TextLabel* lbwealth = nullptr;
  std::array<PictureBox*, 2> imgsezi{};
  std::array<TextLabel*, 3> lbfont{};
  PictureBox* Host = nullptr;
  TextLabel* Zhuang = nullptr;

  // claims
  std::array<PictureBox*, 3> Speak{};
  PictureBox* Words = nullptr;
  std::array<PictureBox*, 6> Chi{};
  std::array<PictureBox*, 5> Gang{};

  // items: the plug-in's label, the tip panel with its label and button, the prize bar with
  // the stake confirm button on it
  TextLabel* LbProp = nullptr;
  PictureBox* pic_Tips = nullptr;
  TextLabel* lbl_Tipinfo = nullptr;
  PictureBox* btn_Tip_ok = nullptr;
  PictureBox* Pic_prize = nullptr;
  PictureBox* Img_chip_bt = nullptr;
  PictureBox* Pic_buy = nullptr;
  PictureBox* Pic_chipinfo = nullptr;
  PictureBox* Pic_prizesort = nullptr;

  // matches
  PictureBox* Pic_matchDetail = nullptr;
  PictureBox* Pic_sortDetail = nullptr;
  inode_pic* ImgShowMatch = nullptr;
  inode_pic* ImgShowSort = nullptr;
  PictureBox* ImgOpenMatchBtn = nullptr;

  // random seat change
  PictureBox* ImgShuffle = nullptr;
  TextLabel* LblShuffle = nullptr;

  // --- the score board and the history window, small windows of their own over the table
  ScoreWindow* Score = nullptr;
  HeroWindow* Hero = nullptr;
  // the player-info pop-up (popup_windows.cpp)
  SmallWindow* Information = nullptr;
  SmallWindow* Goods = nullptr;        // the goods window FrmGoods
  SmallWindow* exchangeFrm = nullptr;  // the jade prize catalogue
  SmallWindow* FrmVip = nullptr;       // the VIP window (no routine shows it)
  // the chat log window and the four emoticon players by view (popup_windows.cpp)
  SmallWindow* Talk = nullptr;
  std::array<ucAniGIF*, 4> ucAni_BBQS{};
  // the quick replies and the emoticon picker (popup_windows.cpp)
  SmallWindow* huifu = nullptr;
  SmallWindow* frmBiaoqing = nullptr;

  // --- skinned frame (large screens): window chrome, plain widgets
  PictureBox* Skin = nullptr;             // holds the skin picture, never shown
  std::array<PictureBox*, 4> Imgclose{};  // 0 the button; 1, 2, 3 normal, hover, pressed
  std::array<PictureBox*, 4> ImgMin{};
  TextLabel* LbMove = nullptr;
  TextLabel* lcaption = nullptr;
  PictureBox* ImgIcon = nullptr;
  bool CaptionBtnIdle = true;

 protected:
  void changeEvent(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  void bindTable();
  void dressTable();
  // The window sees every key first, then the control with the focus hears it; the chat box
  // reports its focus (key_routing.cpp).
  void routeKeys();
  // The small pop-up windows of the table bound to their models (popup_windows.cpp).
  void bindPopupWindows();
  void bindEmoticonPlayers();
  // The dialogs (leave, game over, sound settings, rules, ready-hand chooser) bound to their
  // models (dialog_windows.cpp).
  void bindDialogs();
  void buildFrame();
  void wireCaptionButtons();
  // The window's place on the screen, for the small windows centred over the table.
  void keepWindowPlace();

  // The frame's picture for the size DrawSkinFrame was last asked for, drawn when it is first
  // needed: at start-up, before the window is shown, it would cost every start its decoding.
  void renderSkinFrame() const;

  Client& c_;
  ControlBinder binder_;
  mutable QPixmap skinFrame_;
  mutable std::optional<QSizeF> skinFrameDue_;  // the size still to be drawn, in pixels
};

}  // namespace zq
