/*
 * Builds the borderless main window: it binds widgets to the table controls in the client's model,
 * gives them their fixed styling, and adds the plain caption widgets of the skinned frame. The
 * constructor runs these steps in a fixed order, because styling uses pointers that binding has
 * filled in. The window also gives the model callbacks for font size, showing and minimising,
 * which capture the window and are cleared in the destructor. Its place on the screen is copied
 * into the model at start-up and again on moves and resizes.
 */
#include "ui/mainwindow/main_form.h"

#include <QIcon>
#include <initializer_list>

#include "core/client.h"
#include "ui/jade/jade_widgets.h"
#include "ui/match/match_widgets.h"
#include "ui/prize/prize_widgets.h"
#include "ui/prop/prop_widgets.h"

namespace zq {

MainForm::MainForm(Client& client) : QWidget(nullptr, Qt::FramelessWindowHint), c_(client) {
  setWindowTitle(QStringLiteral("Zarquen麻将"));
  setFont(tableFont(c_.MainForm.FontSize));
  // The current size is applied on the line above, since storing this callback does not run it; it
  // answers later size changes.
  c_.MainForm.ApplyFontSize = [this](double points) { setFont(tableFont(points)); };
  setMouseTracking(true);
  // Binding has to precede dressTable, which dereferences Pic1, Location, Chat and others without
  // a null test, and they are null until bound.
  bindTable();
  dressTable();
  buildFrame();
  wireCaptionButtons();
  Score = new ScoreWindow(c_, this);
  Hero = new HeroWindow(c_, this);
  bindPopupWindows();
  bindDialogs();
  routeKeys();
  // Stores a first place, so the model has one before any move or resize event arrives.
  keepWindowPlace();
  // showNormal alone does not promise a place in front of other windows, so raise and
  // activateWindow follow to bring it forward and ask for the keyboard.
  c_.MainForm.ShowWindowNormal = [this] {
    showNormal();
    raise();
    activateWindow();
  };
  c_.MainForm.MinimizeWindow = [this] { showMinimized(); };
}

MainForm::~MainForm() {
  // Both services are given new objects instead of being reset to null, so the pointers can still
  // be dereferenced once the window is gone.
  c_.services.controls = std::make_unique<NullControls>();
  c_.services.banner = std::make_unique<NullBanner>();
  // These lambdas hold a raw pointer to the window, so left in place they would reach into a
  // destroyed object. The client has to outlive the window, as it is used here.
  c_.MainForm.ShowWindowNormal = nullptr;
  c_.MainForm.MinimizeWindow = nullptr;
  c_.MainForm.ApplyFontSize = nullptr;
}

// For a window without a parent, geometry() is in screen coordinates: at (100, 50) with 1024 by
// 768 pixels, the model gets QRectF(100, 50, 1024, 768).
void MainForm::keepWindowPlace() { c_.MainForm.windowPlace = QRectF(geometry()); }

void MainForm::moveEvent(QMoveEvent* e) {
  QWidget::moveEvent(e);
  keepWindowPlace();
}

// Dragging the lower right corner changes the size without moving the window, so the move handler
// alone would leave an outdated place in the model.
void MainForm::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  keepWindowPlace();
}

// Every control of the table gets its widget, in the form's order: the table pictures on the
// form, the tip panel's and the prize bar's controls on them, the rest on the table picture.
void MainForm::bindTable() {
  MainFormModel& m = c_.MainForm;
  ControlBinder& b = binder_;
  // Pic1 has to be bound before the calls below, which pass the pointer by value; bound later,
  // they would receive the null it starts with.
  Pic1 = b.bind<PictureBox>(m.Pic1, this);
  Pic2 = b.bind<PictureBox>(m.Pic2, this);

  bindArray(b, Tou, m.Tou, Pic1);
  bindArray(b, img_vip, m.img_vip, Pic1);
  bindArray(b, Nid, m.Nid, Pic1);
  bindArray(b, Cash, m.Cash, Pic1);
  bindArray(b, Level, m.Level, Pic1);
  bindArray(b, lbl_score, m.lbl_score, Pic1);
  bindArray(b, lbl_sort, m.lbl_sort, Pic1);
  bindArray(b, OK, m.OK, Pic1);
  bindArray(b, imgTing, m.imgTing, Pic1);

  bindArray(b, AnNiu, m.AnNiu, Pic1);
  bindArray(b, Picture_ani, m.Picture_ani, Pic1);
  img_vipshow = b.bind<PictureBox>(m.img_vipshow, Pic1);
  img_buyvip = b.bind<PictureBox>(m.img_buyvip, Pic1);
  img_vipclose = b.bind<PictureBox>(m.img_vipclose, Pic1);
  ImgJadeExch = b.bind<PictureBox>(m.ImgJadeExch, Pic1);
  ImgJadeTask = b.bind<PictureBox>(m.ImgJadeTask, Pic1);
  Bank = b.bind<PictureBox>(m.Bank, Pic1);
  // Bound ahead of lbl_matchtime and lbl_matchinfo, which sit on this picture and not on Pic1.
  pic_matchinfo = b.bind<PictureBox>(m.pic_matchinfo, Pic1);
  lbl_matchtime = b.bind<TextLabel>(m.lbl_matchtime, pic_matchinfo);
  bindArray(b, lbl_matchinfo, m.lbl_matchinfo, pic_matchinfo);
  Location = b.bind<TextLabel>(m.Location, Pic1);
  imgLocation = b.bind<PictureBox>(m.imgLocation, Pic1);
  imgword1 = b.bind<PictureBox>(m.imgword1, Pic1);
  imgword2 = b.bind<PictureBox>(m.imgword2, Pic1);

  ZhiNan = b.bind<PictureBox>(m.ZhiNan, Pic1);
  VorMa = b.bind<PictureBox>(m.VorMa, Pic1);
  Time_Img = b.bind<PictureBox>(m.Time_Img, Pic1);
  Number = b.bind<TextLabel>(m.Number, Pic1);
  bindArray(b, Operation, m.Operation, Pic1);
  bindArray(b, MJ_Image, m.MJ_Image, Pic1);
  bindArray(b, SZ_Image, m.SZ_Image, Pic1);
  bindArray(b, Sai_Image, m.Sai_Image, Pic1);
  QX_Image = b.bind<PictureBox>(m.QX_Image, Pic1);
  bindArray(b, Sysmsg, m.Sysmsg, Pic1);
  Lbchat = b.bind<TextLabel>(m.Lbchat, Pic1);
  Chat = b.bind<QLineEdit>(m.Chat, Pic1);
  Bird = b.bind<PictureBox>(m.Bird, Pic1);
  WebBrowser1 = b.bind<WebPageView>(m.WebBrowser1, Pic1);
  WebBrowser2 = b.bind<WebPageView>(m.WebBrowser2, Pic1);
  imgBeishu = b.bind<PictureBox>(m.imgBeishu, Pic1);
  lblDifen = b.bind<TextLabel>(m.lblDifen, Pic1);
  Imgwealth = b.bind<PictureBox>(m.Imgwealth, Pic1);
  lbwealth = b.bind<TextLabel>(m.lbwealth, Pic1);
  bindArray(b, imgsezi, m.imgsezi, Pic1);
  bindArray(b, lbfont, m.lbfont, Pic1);
  Host = b.bind<PictureBox>(m.Host, Pic1);
  Zhuang = b.bind<TextLabel>(m.Zhuang, Pic1);

  bindArray(b, Speak, m.Speak, Pic1);
  Words = b.bind<PictureBox>(m.Words, Pic1);
  bindArray(b, Chi, m.Chi, Pic1);
  bindArray(b, Gang, m.Gang, Pic1);

  LbProp = b.bind<TextLabel>(m.LbProp, Pic1);
  // The tip panel precedes its label and button, just as Pic_prize precedes Img_chip_bt, because
  // each host pointer must be filled before it is passed on.
  pic_Tips = b.bind<PictureBox>(m.pic_Tips, Pic1);
  lbl_Tipinfo = b.bind<TextLabel>(m.lbl_Tipinfo, pic_Tips);
  btn_Tip_ok = b.bind<PictureBox>(m.btn_Tip_ok, pic_Tips);
  Pic_prize = b.bind<PictureBox>(m.Pic_prize, Pic1);
  Img_chip_bt = b.bind<PictureBox>(m.Img_chip_bt, Pic_prize);
  Pic_buy = b.bind<PictureBox>(m.Pic_buy, Pic1);
  Pic_chipinfo = b.bind<PictureBox>(m.Pic_chipinfo, Pic1);
  Pic_prizesort = b.bind<PictureBox>(m.Pic_prizesort, Pic1);

  Pic_matchDetail = b.bind<PictureBox>(m.Pic_matchDetail, Pic1);
  Pic_sortDetail = b.bind<PictureBox>(m.Pic_sortDetail, Pic1);
  ImgShowMatch = b.bind<inode_pic>(m.ImgShowMatch, Pic1);
  ImgShowSort = b.bind<inode_pic>(m.ImgShowSort, Pic1);
  ImgOpenMatchBtn = b.bind<PictureBox>(m.ImgOpenMatchBtn, Pic1);
  bindMatchWidgets(c_, b, Pic_matchDetail, Pic_sortDetail);

  ImgShuffle = b.bind<PictureBox>(m.ImgShuffle, Pic1);
  LblShuffle = b.bind<TextLabel>(m.LblShuffle, Pic1);
  // The hosts are told apart only by their position in this list, so their order must not change
  // on its own.
  bindPrizeWidgets(c_, b, {Pic1, Pic_prize, Pic_buy, Pic_chipinfo, Pic_prizesort});
  bindJadeWidgets(c_, b, Pic1);
  bindPropWidgets(c_, b, Pic1);

  // The panels that open over the table stay above the tiles and labels drawn on it.
  for (QWidget* panel : std::initializer_list<QWidget*>{
           pic_Tips, Pic_buy, Pic_chipinfo, Pic_prizesort, Pic_matchDetail, Pic_sortDetail})
    ControlBinder::makePanel(panel);
  // Comes after the last bind and after the panels are marked, so both are settled when the
  // stacking is done.
  b.stackByZ();
}

// What only the widgets know: alignment, word wrap, style sheets, focus, input limits.
void MainForm::dressTable() {
  Pic1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // StrongFocus lets a click or the Tab key give Pic1 the keyboard, for instance after typing in
  // Chat.
  Pic1->setFocusPolicy(Qt::StrongFocus);
  Location->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
  Number->setAlignment(Qt::AlignCenter);
  for (QListWidget* list : Sysmsg) {
    list->setFrameShape(QFrame::NoFrame);
    // With both scroll bars off, only the rows that fit are seen, and NoFocus below keeps a click
    // on a list from taking the keyboard away from Chat.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setFocusPolicy(Qt::NoFocus);
    list->setStyleSheet(
        QStringLiteral("QListWidget { background: transparent; color: rgb(255, 236, 160); }"));
  }
  // QLineEdit enforces the limit itself and cuts longer text at 100 characters.
  Chat->setMaxLength(100);
  Chat->setStyleSheet(QStringLiteral(
      "QLineEdit { background: rgb(255, 250, 236); color: rgb(60, 36, 20);"
      " border: 1px solid rgb(170, 122, 36); border-radius: 4px; padding: 0 4px; }"));
  LbProp->setAlignment(Qt::AlignCenter);
  LbProp->setWordWrap(true);
  lbl_Tipinfo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  lbl_Tipinfo->setWordWrap(true);
}

// The skinned frame's controls, on the form above the table pictures.
void MainForm::buildFrame() {
  // The frame widgets are not bound to controls; the model is only read here for its design
  // pictures. Each picture is tested first, so a null image leaves its widget without one.
  const MainFormModel& m = c_.MainForm;
  Skin = new PictureBox(this, false);
  const QImage skin = m.designPicture(QStringLiteral("Skin"));
  if (!skin.isNull()) Skin->setPicture(skin, 0);
  Skin->hide();
  for (int i = 0; i < 4; ++i) {
    Imgclose[i] = new PictureBox(this, false);
    ImgMin[i] = new PictureBox(this, false);
    // The visible button (element 0) shows the normal look, as element 1 holds it.
    const int look = i == 0 ? 1 : i;
    // Passes 0 and 1 both ask for "Imgclose1", passes 2 and 3 for "Imgclose2" and "Imgclose3";
    // "Imgclose0" is not requested. ImgMin follows the same pattern.
    const QImage c = m.designPicture(QStringLiteral("Imgclose%1").arg(look));
    const QImage n = m.designPicture(QStringLiteral("ImgMin%1").arg(look));
    if (!c.isNull()) Imgclose[i]->setPicture(c, 0);
    if (!n.isNull()) ImgMin[i]->setPicture(n, 0);
    if (i > 0) {
      Imgclose[i]->hide();
      ImgMin[i]->hide();
    }
  }
  LbMove = new TextLabel(this, 9, QColor(255, 255, 255));
  setPlace(LbMove, QRectF(0, 0, 600, 22));
  // Created after LbMove and therefore stacked above it, which is why it has to let the mouse
  // through below.
  lcaption = new TextLabel(this, 10, QColor(0, 0, 0));
  // Copies the title once, so the constructor must set the window title before it calls
  // buildFrame.
  lcaption->setText(windowTitle());
  lcaption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setPlace(lcaption, QRectF(0, 0, 300, 18));
  lcaption->setAttribute(Qt::WA_TransparentForMouseEvents);  // the drag strip under it drags
  ImgIcon = new PictureBox(this, true);
  setPlace(ImgIcon, QRectF(0, 0, 16, 16));
  const QImage icon = m.designPicture(QStringLiteral("ImgIcon"));
  if (!icon.isNull()) {
    ImgIcon->setPicture(icon, 0);
    setWindowIcon(QIcon(QPixmap::fromImage(icon)));
  }
}

}  // namespace zq
