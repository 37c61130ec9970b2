/*
 * Phrase rows pass from the file through readQuickReplies into List1 and List2 when the load
 * handler runs; later lookups and double clicks take them from the lists, not the file. A double
 * click turns a row into a MsgInfo plus the text in link.ChatText, which therefore has to be set
 * before SendMsg. The tab clicks switch lists through showList. QuickReplies keeps nothing but a
 * reference to the Client, which must outlive it because the destructor still writes to its
 * controls.
 */
#include "chat/quick_replies.h"

#include <cmath>

#include "common/ini_file.h"
#include "common/voice_file.h"
#include "core/client.h"
#include "core/commands.h"
#include "platform/files.h"

namespace zq {

namespace {

constexpr int kTextTab = 832, kTextTabHover = 833;
constexpr int kVoiceTab = 834, kVoiceTabHover = 835;
constexpr int16_t kVoiceMark = 97;  // value(2) of a voice phrase

// The leading number of a text: blanks skipped, an optional sign, digits with one decimal
// point; 0 when there is none.
double leadingNumber(const QString& text) {
  const QString t = text.trimmed();
  int end = 0;
  if (end < t.size() && (t[end] == u'+' || t[end] == u'-')) ++end;
  bool point = false;
  // A second point ends the scan, so "1.2.3" reads as 1.2 and "12abc" as 12.
  while (end < t.size() && (t[end].isDigit() || (t[end] == u'.' && !point))) {
    if (t[end] == u'.') point = true;
    ++end;
  }
  bool ok = false;
  const double v = t.left(end).toDouble(&ok);
  // A lone sign or point does not convert and counts as 0.
  return ok ? v : 0;
}

// Whole rows wanted by a num value: rounded to the nearest, halves to even, within 0..cap.
int rowCount(const QString& num) {
  // For example 2.5 gives 2 and 3.5 gives 4.
  const double v = std::nearbyint(leadingNumber(num));
  if (!(v > 0)) return 0;
  // The cap is tested while the value is still a double, so a huge num cannot overflow the int.
  return v > kMaxQuickReplies ? kMaxQuickReplies : int(v);
}

void fillList(Control& list, const QStringList& rows) {
  // Emptied first, so that loading again replaces the rows and does not append them twice.
  list.clearLines();
  for (const QString& row : rows) list.addLine(row);
}

}  // namespace

QString quickReplyPhrase(Client& c, int16_t kind, int row) {
  if (kind != 1 && kind != 2) return {};
  c.huifu.Load();
  const QStringList& rows = (kind == 1 ? c.huifu.List1 : c.huifu.List2).lines();
  return row >= 0 && row < rows.size() ? rows[row] : QString();
}

QStringList readQuickReplies(Files& files, const QString& section) {
  if (!files.exists(QString::fromLatin1(kChatIniFile))) return {};
  classIniFile ini(files);
  ini.setINIFileName(QString::fromLatin1(kChatIniFile));
  const int count = rowCount(ini.GetIniKey(section, QStringLiteral("num")));
  QStringList rows;
  for (int k = 1; k <= count; ++k) rows << ini.GetIniKey(section, QString::number(k));
  return rows;
}

QuickReplies::QuickReplies(Client& client) : c_(client) {
  HuifuModel& h = c_.huifu;
  // These handlers capture this, so none may stay installed once the object is gone.
  h.Form_Load = [this] { huifu_Form_Load(); };
  h.List_DblClick = [this](int list, int row) { huifu_List_DblClick(list, row); };
  h.Picture1.handlers.click = [this] { huifu_Picture1_Click(); };
  h.Picture2.handlers.click = [this] { huifu_Picture2_Click(); };
  h.Picture1.handlers.mouseMove = [this](MouseButton, QPointF) { huifu_Picture1_MouseMove(); };
  h.Picture2.handlers.mouseMove = [this](MouseButton, QPointF) { huifu_Picture2_MouseMove(); };
  h.Label1.handlers.click = [this] { huifu_Label1_Click(); };
}

QuickReplies::~QuickReplies() {
  HuifuModel& h = c_.huifu;
  h.Form_Load = nullptr;
  h.List_DblClick = nullptr;
  h.Picture1.handlers = {};
  h.Picture2.handlers = {};
  h.Label1.handlers = {};
}

// The window in pixels: 4755 x 2550 twips, its controls at their design places. The text
// phrases show first.
void QuickReplies::huifu_Form_Load() {
  HuifuModel& h = c_.huifu;
  h.Form.setPicture(LoadDesignPicture(c_.resources, QStringLiteral("huifu.Picture")), 0);
  h.Form.setSize(317, 170);
  h.Label1.setPlace(QRectF(8, 0, 305, 17));
  h.Label1.setMousePointer(kPointerCustom);
  h.Picture1.setStretch(true);
  h.Picture1.setPlace(QRectF(16, 26.0 / 15, 56, 19));
  h.Picture2.setStretch(true);
  h.Picture2.setPlace(QRectF(88, 26.0 / 15, 56, 19));
  c_.LoadResPic(h.Picture1, kTextTab);
  c_.LoadResPic(h.Picture2, kVoiceTab);
  // Dividing by 15.0 keeps the fraction of a pixel: 335 twips are 22.33 pixels, where whole-number
  // division would give 22.
  h.List1.setPlace(QRectF(11, 335.0 / 15, 4400.0 / 15, 135));
  h.List2.setPlace(QRectF(168.0 / 15, 335.0 / 15, 4400.0 / 15, 135));
  h.List1.setFontSize(14.25);
  h.List2.setFontSize(14.25);
  fillList(h.List1, readQuickReplies(c_.platform.files, QStringLiteral("Phrase1")));
  fillList(h.List2, readQuickReplies(c_.platform.files, QStringLiteral("Phrase2")));
  h.List1.show();
  h.List2.hide();
}

void QuickReplies::huifu_List_DblClick(int list, int row) {
  GameData& g = c_.game;
  ChatData& chat = c_.chat;
  HuifuModel& h = c_.huifu;
  if (!g.ReconnectFlag || (list != 1 && list != 2)) return;
  const QStringList& rows = (list == 1 ? h.List1 : h.List2).lines();
  if (rows.isEmpty() || row < 0 || row >= rows.size()) return;
  MsgInfo info;
  info.cmd = Cmd19_Chat;
  info.Seat = g.custom[0].Seat;
  info.value[0] = list == 1 ? ChatKind_Phrase : ChatKind_Voice;
  if (list == 2) info.value[2] = kVoiceMark;
  // Rows count from 0 but the message counts from 1, like the keys in chat.ini: the first row goes
  // out as 1.
  info.value[3] = int16_t(row + 1);

  const QString& own = g.Detail[0].username;
  Control& box = c_.MainForm.Chat;
  // The line goes to the private addressee just while the chat box still contains the ChatToText
  // prefix; if the user has deleted it, the phrase goes to the table. The prefix's first character
  // is dropped when the line is built.
  if (!chat.ChatToText.isEmpty() && box.caption().contains(chat.ChatToText)) {
    c_.link.ChatText = own + chat.ChatToText.mid(1) + rows[row];
    info.value[1] = chat.ChatToSeat;
  } else {
    c_.link.ChatText = own + QStringLiteral("说道: ") + rows[row];
  }
  box.setCaption(QString());
  // The addressee serves for one phrase; it is cleared after the text above has used it.
  chat.ChatToText.clear();
  c_.frames.SendMsg(info);

  // The own voice at once; like every voice it keeps quiet while sound is off.
  if (list == 2 && c_.sound.SoundOn) {
    SoundPlayer& player = *c_.services.sound;
    player.StopWav();
    // The suffix takes the same 1-based number as the message.
    player.PlaySoundbyFile(VoiceFile(c_.sound, g.Detail[0], PhraseVoiceSuffix(row + 1)), false);
    player.SetWavVolume(kFullVolume);
  }
  h.Form.hide();
  box.setFocus();
}

void QuickReplies::huifu_Picture1_Click() { showList(true); }

void QuickReplies::huifu_Picture2_Click() { showList(false); }

// One list shown, the other hidden, both tabs back to their normal pictures.
void QuickReplies::showList(bool text) {
  HuifuModel& h = c_.huifu;
  h.List1.setVisible(text);
  h.List2.setVisible(!text);
  // Both pictures are reset because the mouse-move handlers load hover pictures and do not restore
  // them.
  c_.LoadResPic(h.Picture1, kTextTab);
  c_.LoadResPic(h.Picture2, kVoiceTab);
}

void QuickReplies::huifu_Picture1_MouseMove() { c_.LoadResPic(c_.huifu.Picture1, kTextTabHover); }

void QuickReplies::huifu_Picture2_MouseMove() { c_.LoadResPic(c_.huifu.Picture2, kVoiceTabHover); }

void QuickReplies::huifu_Label1_Click() { c_.huifu.Form.hide(); }

}  // namespace zq
