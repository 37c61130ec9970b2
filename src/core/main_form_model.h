#pragma once
// The controls of the main window as the game logic sees them: the table picture and every
// control of the table screen, under the names the form gives them, with their design
// settings (sizes, design pictures, captions, fonts, colours) and the form's two timers. The
// layouts place them; the main window's widgets follow them.
#include <QString>
#include <functional>
#include <memory>

#include "core/control.h"
#include "core/jade_models.h"
#include "core/prize_models.h"
#include "platform/timer.h"

namespace zq {

class Resources;
class ResourcePictures;

struct MainFormModel {
  MainFormModel(const Resources& resources, ResourcePictures& pictures, Timers& timers);
  MainFormModel(const MainFormModel&) = delete;
  MainFormModel& operator=(const MainFormModel&) = delete;

  // A design picture of this form ("MainForm.<name>"), or a null image.
  QImage designPicture(const QString& name) const;

  ZOrder order;  // stacking of every control of the form

  // The window itself: whether it is minimised, as the window reports it, and how the logic
  // brings it back in its normal state and to the front (nothing while there is no window).
  bool WindowMinimized = false;
  // The window's place on the screen in pixels, as the window reports it (the small windows
  // are centred over the table picture from it).
  QRectF windowPlace;
  std::function<void()> ShowWindowNormal;
  std::function<void()> MinimizeWindow;
  // The window's own font size in points (9 as designed); the window follows it through
  // ApplyFontSize.
  double FontSize = 9;
  std::function<void(double points)> ApplyFontSize;
  void setFontSize(double points) {
    FontSize = points;
    if (ApplyFontSize) ApplyFontSize(points);
  }

  // --- table picture and its background for the small screen
  Control Pic1{order, ControlKind::Picture};
  Control Pic2{order, ControlKind::Picture};  // the 800 x 600 table background, never shown

  // --- seats (by view st: 0 self, 1 left, 2 opposite, 3 right); element 0 is designed, the
  // layout makes the rest copies of it
  ControlArray<4> Tou{order, ControlKind::Picture};
  ControlArray<4> img_vip{order, ControlKind::Picture};  // all four designed
  ControlArray<4> Nid{order, ControlKind::Label};
  ControlArray<4> Cash{order, ControlKind::Label};
  ControlArray<4> Level{order, ControlKind::Label};
  ControlArray<4> lbl_score{order, ControlKind::Label};
  ControlArray<4> lbl_sort{order, ControlKind::Label};
  ControlArray<4> OK{order, ControlKind::Picture};
  ControlArray<4> imgTing{order, ControlKind::Picture};  // ready-hand marks, kept hidden

  // --- command bar and frame buttons
  ControlArray<9> AnNiu{order, ControlKind::Picture};
  // The window's own key-down event: the window sees every key before the control with the
  // focus does.
  std::function<void(int16_t keyCode, int16_t shift)> Form_KeyDown;
  ControlArray<3> Picture_ani{order, ControlKind::Picture};  // all three designed
  std::unique_ptr<Timer> Timer_ani;
  QString Timer_aniTag = QStringLiteral("0");  // the animation's frame number
  Control img_vipshow{order, ControlKind::Picture};
  Control img_buyvip{order, ControlKind::Picture};
  Control img_vipclose{order, ControlKind::Picture};
  Control ImgJadeExch{order, ControlKind::Picture};
  Control ImgJadeTask{order, ControlKind::Picture};
  Control Bank{order, ControlKind::Picture};
  Control lbl_matchtime{order, ControlKind::Label};
  Control pic_matchinfo{order, ControlKind::Picture};  // behind the match labels
  ControlArray<3> lbl_matchinfo{order, ControlKind::Label};
  Control Location{order, ControlKind::Label};
  Control imgLocation{order, ControlKind::Picture};
  Control imgword1{order, ControlKind::Picture};
  Control imgword2{order, ControlKind::Picture};

  // --- play area
  Control ZhiNan{order, ControlKind::Picture};
  Control VorMa{order, ControlKind::Picture};
  Control Time_Img{order, ControlKind::Picture};
  Control Number{order, ControlKind::Label};
  ControlArray<6> Operation{order, ControlKind::Picture};
  ControlArray<136> MJ_Image{order, ControlKind::Picture};
  ControlArray<16> SZ_Image{order, ControlKind::Picture};  // dice pictures, never shown
  ControlArray<2> Sai_Image{order, ControlKind::Picture};  // the two dice rolled
  Control QX_Image{order, ControlKind::Picture};           // the wild-tile indicator
  ControlArray<2> Sysmsg{order, ControlKind::List};        // both designed
  Control Lbchat{order, ControlKind::Label};
  Control Chat{order, ControlKind::TextBox};
  Control Bird{order, ControlKind::Picture};
  Control WebBrowser1{order, ControlKind::WebPage};
  Control WebBrowser2{order, ControlKind::WebPage};
  Control imgBeishu{order, ControlKind::Picture};
  Control lblDifen{order, ControlKind::Label};
  Control Imgwealth{order, ControlKind::Picture};
  Control lbwealth{order, ControlKind::Label};
  ControlArray<2> imgsezi{order, ControlKind::Picture};  // both designed
  ControlArray<3> lbfont{order, ControlKind::Label};     // all three designed
  Control Host{order, ControlKind::Picture};
  Control Zhuang{order, ControlKind::Label};

  // --- claims: action-word bubbles of the other seats (st - 1), the word over them, and the
  // chow and kong choice images
  ControlArray<3> Speak{order, ControlKind::Picture};  // all three designed
  Control Words{order, ControlKind::Picture};
  ControlArray<6> Chi{order, ControlKind::Picture};   // all designed
  ControlArray<5> Gang{order, ControlKind::Picture};  // all designed

  // --- items: the plug-in's label, the centred tip panel with its label and close button, the
  // prize bar with the stake confirm button on it
  Control LbProp{order, ControlKind::Label};
  // The plug-in's timer (the label's timed hiding and the chest prizes' roll-up) and the 15
  // chest images of the treasure-chest draw, three groups of five.
  std::unique_ptr<Timer> TimerProp;
  ControlArray<15> ImgProp{order, ControlKind::Picture};
  Control pic_Tips{order, ControlKind::Picture};
  Control lbl_Tipinfo{order, ControlKind::Label};   // on pic_Tips
  Control btn_Tip_ok{order, ControlKind::Picture};  // on pic_Tips
  Control Pic_prize{order, ControlKind::Picture};
  Control Img_chip_bt{order, ControlKind::Picture};  // on Pic_prize
  // the cigarette shop, the prize chips and the prize ranking panels
  Control Pic_buy{order, ControlKind::Picture};
  Control Pic_chipinfo{order, ControlKind::Picture};
  Control Pic_prizesort{order, ControlKind::Picture};
  PrizeControls prize{order};  // the rest of the prize bar and its panels
  JadeControls jade{order};    // the jade task panel and the jade show

  // --- matches: the match and ranking panels and their buttons
  Control Pic_matchDetail{order, ControlKind::Picture};
  Control Pic_sortDetail{order, ControlKind::Picture};
  Control ImgShowMatch{order, ControlKind::PictureButton};
  Control ImgShowSort{order, ControlKind::PictureButton};
  Control ImgOpenMatchBtn{order, ControlKind::Picture};

  // --- random seat change
  Control ImgShuffle{order, ControlKind::Picture};
  Control LblShuffle{order, ControlKind::Label};
  std::unique_ptr<Timer> TimerShuffle;

 private:
  void buildDesign();
  void picture(Control& c, bool stretch, double w, double h, const QString& designName = {});
  void label(Control& c, double pointSize, QColor colour, double w, double h,
             const QString& text = {});

  void loadGif(Control& c, int id);

  const Resources& resources_;
  ResourcePictures& pictures_;
};

}  // namespace zq
