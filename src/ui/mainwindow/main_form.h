#pragma once
// The main window: the borderless game window with the table picture Pic1 and every control
// of the table screen on it. The constructor builds the form's design: the single controls and
// element 0 of each control array, with their design sizes, fonts and pictures. The layout
// routines place them and create the other array elements; the start-up shows the window.
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QWidget>

#include <array>
#include <memory>

#include "platform/timer.h"
#include "ui/mainwindow/table_controls.h"

namespace zq {

class Client;

class MainForm : public QWidget {
  Q_OBJECT
 public:
  explicit MainForm(Client& client);
  ~MainForm() override;

  Client& client() const { return c_; }
  // The layout's scale (ScaleX, ScaleY of the game data).
  Scaler scaler() const;
  // LoadResPic of a GIF resource onto a picture control; false leaves the picture as it was.
  bool LoadResPic(PictureBox* target, int id);
  // The same load; the layout uses it for the one JPEG picture among the resources.
  bool LoadResPic2(PictureBox* target, int id) { return LoadResPic(target, id); }
  // A design picture of this form ("MainForm.<name>"), or a null image.
  QImage designPicture(const QString& name) const;

  // The two start-up layouts and the skinned frame.
  void InitDeskLayout();
  void InitInfoLayout();
  void InitPlayAreaLayout();
  void DrawSkinFrame();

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
  const QPixmap& skinFramePicture() const { return skinFrame_; }

  // A command-bar button's click.
  void AnNiu_Click(int index);

  // --- table picture and its background for the small screen
  PictureBox* Pic1 = nullptr;
  PictureBox* Pic2 = nullptr;  // the 800 x 600 table background, never shown

  // --- seats (by view st: 0 self, 1 left, 2 opposite, 3 right); element 0 is designed, the
  // layout creates the rest
  std::array<PictureBox*, 4> Tou{};
  std::array<PictureBox*, 4> img_vip{};  // all four designed
  std::array<TextLabel*, 4> Nid{};
  std::array<TextLabel*, 4> Cash{};
  std::array<TextLabel*, 4> Level{};
  std::array<TextLabel*, 4> lbl_score{};
  std::array<TextLabel*, 4> lbl_sort{};
  std::array<PictureBox*, 4> OK{};

  // --- command bar and frame buttons
  std::array<PictureBox*, 9> AnNiu{};
  std::array<PictureBox*, 3> Picture_ani{};  // all three designed
  std::unique_ptr<Timer> Timer_ani;
  QString Timer_aniTag = QStringLiteral("0");  // the animation's frame number
  PictureBox* img_vipshow = nullptr;
  PictureBox* img_buyvip = nullptr;
  PictureBox* img_vipclose = nullptr;
  PictureBox* ImgJadeExch = nullptr;
  PictureBox* ImgJadeTask = nullptr;
  PictureBox* Bank = nullptr;
  TextLabel* lbl_matchtime = nullptr;
  std::array<TextLabel*, 3> lbl_matchinfo{};
  TextLabel* Location = nullptr;
  PictureBox* imgword1 = nullptr;
  PictureBox* imgword2 = nullptr;
  PictureBox* imgLocation = nullptr;

  // --- play area
  PictureBox* ZhiNan = nullptr;
  PictureBox* VorMa = nullptr;
  PictureBox* Time_Img = nullptr;
  TextLabel* Number = nullptr;
  std::array<PictureBox*, 6> Operation{};
  std::array<PictureBox*, 136> MJ_Image{};
  std::array<PictureBox*, 16> SZ_Image{};
  std::array<QListWidget*, 2> Sysmsg{};  // both designed
  TextLabel* Lbchat = nullptr;
  QLineEdit* Chat = nullptr;
  PictureBox* Bird = nullptr;
  QWidget* WebBrowser1 = nullptr;  // the embedded pages stand here until they are built
  QWidget* WebBrowser2 = nullptr;
  PictureBox* imgBeishu = nullptr;
  TextLabel* lblDifen = nullptr;
  PictureBox* Imgwealth = nullptr;
  TextLabel* lbwealth = nullptr;
  std::array<PictureBox*, 2> imgsezi{};  // both designed
  std::array<TextLabel*, 3> lbfont{};    // all three designed
  PictureBox* Host = nullptr;
  TextLabel* Zhuang = nullptr;

  // --- claims: action-word bubbles of the other seats (st - 1), the word over them, and the
  // chow and kong choice images
  std::array<PictureBox*, 3> Speak{};  // all three designed
  PictureBox* Words = nullptr;
  std::array<PictureBox*, 6> Chi{};   // all designed
  std::array<PictureBox*, 5> Gang{};  // all designed

  // --- items: the plug-in's label and the prize bar with the stake confirm button
  TextLabel* LbProp = nullptr;
  PictureBox* pic_Tips = nullptr;  // the centred tip panel, with its label and close button
  TextLabel* lbl_Tipinfo = nullptr;
  PictureBox* btn_Tip_ok = nullptr;
  PictureBox* Pic_prize = nullptr;
  PictureBox* Img_chip_bt = nullptr;  // on Pic_prize

  // --- matches: the match and ranking panels and their buttons
  PictureBox* Pic_matchDetail = nullptr;
  PictureBox* Pic_sortDetail = nullptr;
  PictureBox* ImgShowMatch = nullptr;
  PictureBox* ImgShowSort = nullptr;

  // --- random seat change
  PictureBox* ImgShuffle = nullptr;
  TextLabel* LblShuffle = nullptr;
  std::unique_ptr<Timer> TimerShuffle;

  // --- skinned frame (large screens)
  PictureBox* Skin = nullptr;  // holds the skin picture, never shown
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
  void mouseMoveEvent(QMouseEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  void buildDesign();
  void wireCaptionButtons();
  PictureBox* picture(bool stretch, double w, double h, const QString& designName = {});
  TextLabel* label(double pointSize, QColor colour, double w, double h, const QString& text = {});

  Client& c_;
  QPixmap skinFrame_;
};

}  // namespace zq
