// The command bar AnNiu(0..8): send the chat line, the chat log, start or continue, sound
// settings, minimise, this hand's result, all results, rules and leave; each with its hover
// picture and tooltip.
#include "chat/chat_frame.h"
#include "core/client.h"
#include "core/command_bar.h"
#include "core/commands.h"
#include "core/countdown.h"
#include "core/form_place.h"
#include "core/key_codes.h"
#include "core/leave_dialog.h"
#include "link/link.h"
#include "link/seat_display.h"
#include "ui/dialogs/dialog_steps.h"
#include "ui/mainwindow/table_screen.h"

namespace zq {

namespace {

constexpr int16_t kTrue = -1;
constexpr int kButtonCount = 9;

const char* const kToolTips[kButtonCount] = {
    "发送信息，快捷键为回车键",
    "点击打开聊天窗口",
    "点击开始新一局游戏",
    "游戏的基本设置",
    "最小化窗口，快捷键为F1",
    "可以查看当前牌局详细结果",
    "可以查看本次游戏的所有牌局详细结果",
    "点击这里了解游戏规则",
    "退出游戏",
};

// The item plug-in's bank panel put away, as every window of the bar that opens over the table
// asks.
void putBankAway(Client& c) {
  if (c.items.pluginUp()) c.items.Prop_GameDll->setbankstate(2);
}

void minimiseWindow(Client& c) {
  if (c.MainForm.MinimizeWindow) c.MainForm.MinimizeWindow();
}

// Button 0: the chat box's line, composed as Enter composes it, without the box's pace; the box
// is emptied only when a line goes.
void sendChatLine(Client& c) {
  if (!c.game.ReconnectFlag) return;
  if (sendTypedLine(c, c.MainForm.Chat.caption())) c.MainForm.Chat.setCaption(QString());
}

// Button 1 (and Alt then C): the chat log over the lower middle of the table, or put away.
void toggleChatLog(Client& c) {
  Control& talk = c.Talk.Form;
  if (talk.visible()) {
    talk.hide();
    return;
  }
  const QPointF at = chatLogPlace(c, 0.27);
  talk.move(at.x(), at.y());
  talk.showInFront();
}

// Button 2 after the server has ended the game: the table emptied, then back to the hall, or
// the end without one.
void leaveEndedGame(Client& c) {
  GameData& g = c.game;
  g.DeskCleared = false;
  HandFlowService& hand = *c.services.handFlow;
  hand.ResetTable();
  hand.ResetGameDataKeepNet();
  hand.ClearDesk();
  g.HallHwnd = c.hasLinkParts() && c.linkParts().hall.FindHall() ? 1 : 0;
  ReturnToHall(c);
}

// Button 2: ready for the coming hand, once per hand.
void startOrContinue(Client& c) {
  GameData& g = c.game;
  c.Hero.Form.hide();
  c.Score.Form.hide();
  if (g.IsGameOver) {
    leaveEndedGame(c);
    return;
  }
  if (g.AnNiuFlag[kStartButton] != 0) return;
  g.StartHint = false;
  setCommandButtonPicture(c, kStartButton, commandButtonEntry(g, kStartButton, false));
  c.MainForm.OK[0].showInFront();
  c.link.timers.NextHandFlg = false;
  hideCountdown(c);
  g.AnNiuFlag[kStartButton] = kTrue;
  if (!g.DeskCleared) clearTableForNextHand(c);
  if (c.items.ChipSetFlg)
    c.items.ChipSetFlg = false;
  else
    c.services.items->applyChip(true);
  // The jade show ends in the ready message.
  c.services.items->showJadeDigits();
  startWaitingSeatChange(c);
}

// Button 3.
void toggleSoundSettings(Client& c) {
  Control& form = c.VosSet.Form;
  if (form.visible()) {
    form.hide();
    return;
  }
  const QPointF at = soundSettingsPlace(c, form);
  form.move(at.x(), at.y());
  form.show();
}

// Buttons 5 and 6: the score board or the history, centred on the table, or put away.
void toggleOverTable(Client& c, Control& form, int16_t handToLoad) {
  centreOverWindow(c, form);
  if (form.visible()) {
    form.hide();
    return;
  }
  if (handToLoad > 0) c.services.claims->LoadJuInfo(handToLoad);
  centreOverTable(c, form);
  form.show();
}

// The hand whose record button 5 shows: the one before while a hand runs.
int16_t handOfResult(const GameData& g) {
  return static_cast<int16_t>(g.JuRunning ? g.JuNum - 1 : g.JuNum);
}

void toggleRules(Client& c) {
  c.rule.Load();
  Control& form = c.rule.Form;
  form.setVisible(!form.visible());
}

}  // namespace

void TableScreen::installCommandBar() {
  for (int16_t i = 0; i < kButtonCount; ++i) {
    Control& b = c_.MainForm.AnNiu[size_t(i)];
    b.handlers.click = [this, i] { MainForm_AnNiu_Click(i); };
    b.handlers.mouseMove = [this, i](MouseButton, QPointF) { MainForm_AnNiu_MouseMove(i); };
  }
}

void TableScreen::removeCommandBar() {
  for (Control& b : c_.MainForm.AnNiu) {
    b.handlers.click = nullptr;
    b.handlers.mouseMove = nullptr;
  }
}

void TableScreen::MainForm_AnNiu_Click(int16_t index) {
  Client& c = c_;
  switch (index) {
    case 0:
      sendChatLine(c);
      break;
    case 1:
      toggleChatLog(c);
      break;
    case 2:
      startOrContinue(c);
      break;
    case 3:
      toggleSoundSettings(c);
      putBankAway(c);
      break;
    case 4: {
      minimiseWindow(c);
      for (Control* form : {&c.Hero.Form, &c.Score.Form, &c.Talk.Form, &c.VosSet.Form, &c.rule.Form,
                            &c.frmBiaoqing.Form})
        form->hide();
      int16_t key = kKeyF1;
      MainForm_Form_KeyDown(key, 0);
      break;
    }
    case 5:
      toggleOverTable(c, c.Score.Form, handOfResult(c.game));
      putBankAway(c);
      break;
    case 6:
      toggleOverTable(c, c.Hero.Form, 0);
      putBankAway(c);
      break;
    case 7:
      toggleRules(c);
      break;
    case 8:
      putBankAway(c);
      toggleLeaveDialog(c);
      c.huifu.Form.hide();
      break;
    default:
      break;
  }
}

void TableScreen::MainForm_AnNiu_MouseMove(int16_t index) {
  if (index < 0 || index >= kButtonCount) return;
  GameData& g = c_.game;
  int16_t& hover = g.AnNiuHover[size_t(index)];
  if (hover == 0) {
    hover = kTrue;
    setCommandButtonPicture(c_, index, commandButtonEntry(g, index, true));
  }
  c_.MainForm.AnNiu[size_t(index)].setToolTip(QString::fromUtf8(kToolTips[index]));
}

}  // namespace zq
