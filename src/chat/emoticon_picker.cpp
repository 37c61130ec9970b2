/*
 * Runs the emoticon picker: it pages through the pictures, swaps the button images under the
 * mouse, and sends the emoticon that is clicked. Loading the form lays out the cells and shows
 * page 1, and from then on DBQPage ties a cell to its emoticon number. A click passes the gold and
 * pace checks, shows the emoticon at the player's own place, queues the chat message and hides the
 * form.
 */
#include "chat/emoticon_picker.h"

#include "core/client.h"
#include "core/commands.h"
#include "platform/clock.h"

namespace zq {

namespace {

constexpr int kPrevNormal = 769, kPrevHover = 770, kPrevDisabled = 772;
constexpr int kNextNormal = 773, kNextHover = 774, kNextDisabled = 776;
const QString kNormal = QStringLiteral("0");
const QString kHover = QStringLiteral("1");

// The cells in pixels of the picker: two rows of four.
constexpr double kCellSize = 1095.0 / 15;
// The sums are in fifteenths of a pixel. Index 5 is column 1 of the second row: x is (275 + 1200)
// / 15, about 98.3, and y is 1900 / 15, about 126.7.
QRectF cellPlace(int index) {
  const int column = index % 4;
  return {(275 + 1200.0 * column) / 15, (index < 4 ? 650.0 : 1900.0) / 15, kCellSize, kCellSize};
}

void setButton(Client& c, Control& button, bool enabled, int picture) {
  button.setEnabled(enabled);
  c.LoadResPic(button, picture);
}

}  // namespace

// Shows emoticon n at a view's place on the table; a view outside 0 to 3 or an n outside 1 to 18
// changes nothing.
void showEmoticon(Client& c, int16_t view, int n) {
  if (view < 0 || view > 3 || n < 1 || n > kEmoticonCount) return;
  const QRectF r = emoticonPlace(view);
  const double sx = c.game.ScaleX, sy = c.game.ScaleY;
  ControlsService& views = *c.services.controls;
  views.PlaceAnimatedGIF(view, QRectF(r.left() * sx, r.top() * sy, r.width() * sx, r.height() * sy),
                         true);
  // Cleared first, so a picture that cannot be read leaves the place empty instead of showing the
  // previous emoticon.
  views.ClearAnimatedGIF(view);
  if (const auto gif = c.resources.read(QStringLiteral("GIF"), kFirstEmoticonGif + n - 1))
    views.LoadAnimatedGIF_Array(view, *gif);
  c.chat.DBQS_flag = true;
  // The count starts again at 0 for each emoticon, so one shown earlier does not shorten the time
  // of this one.
  c.chat.DBQS_Num = 0;
}

// The handlers hold this, so the picker must not be moved or outlived by them; the destructor
// takes them off again.
EmoticonPicker::EmoticonPicker(Client& client) : c_(client) {
  FrmBiaoqingModel& m = c_.frmBiaoqing;
  m.Form_Load = [this] { frmBiaoqing_Form_Load(); };
  m.Form.handlers.mouseMove = [this](MouseButton, QPointF) { frmBiaoqing_Form_MouseMove(); };
  m.Cmd_Dnp.handlers.click = [this] { frmBiaoqing_Cmd_Dnp_Click(); };
  m.Cmd_Dpp.handlers.click = [this] { frmBiaoqing_Cmd_Dpp_Click(); };
  m.Cmd_Dnp.handlers.mouseMove = [this](MouseButton, QPointF) { frmBiaoqing_Cmd_Dnp_MouseMove(); };
  m.Cmd_Dpp.handlers.mouseMove = [this](MouseButton, QPointF) { frmBiaoqing_Cmd_Dpp_MouseMove(); };
  for (int i = 0; i < int(m.ucAni_DBQ.size()); ++i)
    m.ucAni_DBQ[size_t(i)].handlers.click = [this, i] { frmBiaoqing_ucAni_DBQ_Click(i); };
}

EmoticonPicker::~EmoticonPicker() {
  FrmBiaoqingModel& m = c_.frmBiaoqing;
  m.Form_Load = nullptr;
  // This empties the control's whole handler set, so a handler that other code put on these
  // controls goes too.
  m.Form.handlers = {};
  m.Cmd_Dnp.handlers = {};
  m.Cmd_Dpp.handlers = {};
  for (Control& cell : m.ucAni_DBQ) cell.handlers = {};
}

void EmoticonPicker::frmBiaoqing_Form_Load() {
  FrmBiaoqingModel& m = c_.frmBiaoqing;
  m.Form.setPicture(LoadDesignPicture(c_.resources, QStringLiteral("frmBiaoqing.Picture")), 0);
  m.Form.setSize(348, 213);
  for (int i = 0; i < int(m.ucAni_DBQ.size()); ++i) {
    Control& cell = m.ucAni_DBQ[size_t(i)];
    cell.setStretch(true);
    cell.setPlace(cellPlace(i));
    cell.setMousePointer(kPointerCustom);
  }
  m.Cmd_Dpp.setPlace(QRectF(3750.0 / 15, 240.0 / 15, 375.0 / 15, 255.0 / 15));
  m.Cmd_Dnp.setPlace(QRectF(4560.0 / 15, 240.0 / 15, 375.0 / 15, 255.0 / 15));
  m.Lbl_Dcp.setPlace(QRectF(4275.0 / 15, 264.0 / 15, 255.0 / 15, 255.0 / 15));
  m.Lbl_Dcp.setFontSize(12);
  for (Control* b : {&m.Cmd_Dpp, &m.Cmd_Dnp}) {
    // The tag records which image an enabled button shows, normal or hover, and the mouse handlers
    // go by it.
    b->setStretch(true);
    b->setTag(kNormal);
  }
  // Comes last, as it gives the cells and buttons their pictures and sets DBQPage, which the click
  // handlers read.
  showPage(1);
}

// Shows one page and sets both buttons to match it. The cells are cleared first because the last
// page may not fill them all.
void EmoticonPicker::showPage(int16_t page) {
  FrmBiaoqingModel& m = c_.frmBiaoqing;
  for (Control& cell : m.ucAni_DBQ) cell.clearPicture();
  // With eight cells a page, page 2 starts at emoticon 9, which is GIF 668 + 9 - 1 = 676.
  const int first = (page - 1) * kEmoticonsPerPage + 1;
  for (int i = 0; i < kEmoticonsPerPage && first + i <= kEmoticonCount; ++i)
    c_.LoadResPic(m.ucAni_DBQ[size_t(i)], kFirstEmoticonGif + first + i - 1);
  m.DBQPage = page;
  setButton(c_, m.Cmd_Dpp, page > 1, page > 1 ? kPrevNormal : kPrevDisabled);
  setButton(c_, m.Cmd_Dnp, page < kEmoticonPages,
            page < kEmoticonPages ? kNextNormal : kNextDisabled);
  m.Lbl_Dcp.setCaption(QString::number(page));
}

// The last page only keeps its cells as they are; the buttons follow the page in either case.
void EmoticonPicker::frmBiaoqing_Cmd_Dnp_Click() {
  FrmBiaoqingModel& m = c_.frmBiaoqing;
  if (m.DBQPage >= kEmoticonPages) {
    for (Control& cell : m.ucAni_DBQ) cell.clearPicture();
    setButton(c_, m.Cmd_Dpp, true, kPrevNormal);
    setButton(c_, m.Cmd_Dnp, false, kNextDisabled);
    m.DBQPage = kEmoticonPages;
    m.Lbl_Dcp.setCaption(QString::number(m.DBQPage));
    return;
  }
  showPage(int16_t(m.DBQPage + 1));
}

void EmoticonPicker::frmBiaoqing_Cmd_Dpp_Click() {
  FrmBiaoqingModel& m = c_.frmBiaoqing;
  if (m.DBQPage <= 1) {
    for (Control& cell : m.ucAni_DBQ) cell.clearPicture();
    setButton(c_, m.Cmd_Dpp, false, kPrevDisabled);
    setButton(c_, m.Cmd_Dnp, true, kNextNormal);
    m.DBQPage = 1;
    m.Lbl_Dcp.setCaption(QString::number(m.DBQPage));
    return;
  }
  showPage(int16_t(m.DBQPage - 1));
}

void EmoticonPicker::frmBiaoqing_Cmd_Dnp_MouseMove() {
  Control& b = c_.frmBiaoqing.Cmd_Dnp;
  // Mouse moves come in a stream; the tag lets only the first one load the hover picture, and a
  // disabled button keeps its disabled picture.
  if (!b.enabled() || b.tag() != kNormal) return;
  b.setTag(kHover);
  c_.LoadResPic(b, kNextHover);
}

void EmoticonPicker::frmBiaoqing_Cmd_Dpp_MouseMove() {
  Control& b = c_.frmBiaoqing.Cmd_Dpp;
  if (!b.enabled() || b.tag() != kNormal) return;
  b.setTag(kHover);
  c_.LoadResPic(b, kPrevHover);
}

// A move over the form itself means the pointer is off the buttons, so a button still marked as
// hovered gets its normal picture back.
void EmoticonPicker::frmBiaoqing_Form_MouseMove() {
  FrmBiaoqingModel& m = c_.frmBiaoqing;
  for (auto [b, normal] :
       {std::pair{&m.Cmd_Dpp, kPrevNormal}, std::pair{&m.Cmd_Dnp, kNextNormal}}) {
    if (!b->enabled() || b->tag() != kHover) continue;
    b->setTag(kNormal);
    c_.LoadResPic(*b, normal);
  }
}

void EmoticonPicker::frmBiaoqing_ucAni_DBQ_Click(int index) {
  if (index < 0 || index >= kEmoticonsPerPage) return;
  GameData& g = c_.game;
  ChatData& chat = c_.chat;
  // Checked before the pace, so a refusal for lack of gold does not start the wait.
  if (g.Detail[0].ucoin <= kEmoticonGold) {
    c_.services.chat->ShowSysMsg(QStringLiteral("您的金币低于1000，不能发送表情!"));
    return;
  }
  // The clock is monotonic and 64-bit, and the first click is told apart by a flag rather
  // than by a zero time, so the first emoticon of a run is never held back.
  const int64_t now = c_.platform.clock.monotonicMs();
  // A click that comes too early leaves the stored time alone, so the wait runs from the last
  // accepted click and impatient clicking does not lengthen it.
  if (chat.DBQ_clicked && now - chat.DBQ_click_time < kEmoticonPaceMs) return;
  chat.DBQ_clicked = true;
  chat.DBQ_click_time = now;

  // With eight cells a page, index 2 on page 2 gives 8 + 2 + 1 = 11. An empty cell after the last
  // emoticon gives a number above 18 and sends nothing.
  const int n = (c_.frmBiaoqing.DBQPage - 1) * kEmoticonsPerPage + index + 1;
  if (n < 1 || n > kEmoticonCount) return;
  MsgInfo info;
  info.cmd = Cmd19_Chat;
  info.Seat = g.custom[0].Seat;
  info.value[0] = ChatKind_Emoticon;
  info.value[3] = int16_t(n);
  // decodeChatFrame ends a text at its first zero, so this lone zero character reads as no text.
  c_.link.ChatText = QString(QChar(0));
  // The seat is used only while a private line is pending, because sendChat clears ChatToText but
  // leaves ChatToSeat as it was.
  if (!chat.ChatToText.isEmpty()) info.value[1] = chat.ChatToSeat;
  chat.ChatToText.clear();
  // View 0 is the player's own place, so the emoticon appears there without waiting for a frame to
  // come back.
  showEmoticon(c_, 0, n);
  c_.frames.SendMsg(info);
  c_.frmBiaoqing.Form.hide();
}

}  // namespace zq
