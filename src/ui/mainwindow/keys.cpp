// The keyboard of the table: the boss key F1, F1 to F6 for the item plug-in, Esc to close the
// topmost panel or toggle the leave dialog, and Alt then C for the chat log. Each of the five
// receivers (the window, the chat box, the two table pictures and the system-message lists)
// has its own row of windows to put away and its own share of the shortcuts.
#include <initializer_list>

#include "chat/chat_log.h"
#include "core/client.h"
#include "core/form_place.h"
#include "core/key_codes.h"
#include "core/leave_dialog.h"
#include "link/link.h"
#include "ui/mainwindow/table_screen.h"

namespace zq {

namespace {

bool isPluginKey(int16_t key) { return key >= kKeyF1 && key <= kKeyF6; }

void passToPlugin(Client& c, int16_t key) {
  if (c.items.pluginUp()) c.items.Prop_GameDll->SetKeyDown(key);
}

// Whether the boss key of a receiver drops the turn length and passes F1 on afterwards.
struct BossKeyRow {
  bool dropsTurnLength;
  bool passesF1After;
};

// The boss key around the windows the receiver puts away: the game and the hall out of sight,
// a turn prompt counting on only briefly.
void bossKey(Client& c, BossKeyRow row, const std::function<void()>& putAway) {
  GameData& g = c.game;
  g.BossKeyOn = true;
  putAway();
  if (row.dropsTurnLength) g.WaitSeconds = 0;
  if (row.passesF1After) passToPlugin(c, kKeyF1);
  if (c.MainForm.MinimizeWindow) c.MainForm.MinimizeWindow();
  if (c.hasLinkParts()) c.linkParts().hall.MinimizeHallWindow();
}

void hideAll(std::initializer_list<Control*> forms) {
  for (Control* f : forms) f->hide();
}

// Esc on a table picture: the first of the shop, prize chips and prize ranking panels that is
// open is closed; with none open the leave dialog opens or closes.
void closePanelOrToggleLeave(Client& c) {
  MainFormModel& f = c.MainForm;
  for (Control* panel : {&f.Pic_buy, &f.Pic_chipinfo, &f.Pic_prizesort}) {
    if (panel->visible()) {
      panel->hide();
      return;
    }
  }
  toggleLeaveDialog(c);
}

// Alt and C one after the other, in either order, open the chat log over the table.
void altThenC(Client& c, int16_t key) {
  if (!altThenCLatch(c.game, key)) return;
  Control& talk = c.Talk.Form;
  const QPointF at = chatLogPlace(c, 0.22);
  talk.move(at.x(), at.y());
  talk.showInFront();
}

}  // namespace

void TableScreen::installKeys() {
  MainFormModel& f = c_.MainForm;
  f.Form_KeyDown = [this](int16_t key, int16_t shift) { MainForm_Form_KeyDown(key, shift); };
  f.Chat.handlers.keyDown = [this](int16_t key, int16_t shift) {
    MainForm_Chat_KeyDown(key, shift);
  };
  f.Pic1.handlers.keyDown = [this](int16_t key, int16_t shift) {
    MainForm_Pic1_KeyDown(key, shift);
  };
  f.Pic2.handlers.keyDown = [this](int16_t key, int16_t shift) {
    MainForm_Pic2_KeyDown(key, shift);
  };
  for (int16_t i = 0; i < int16_t(f.Sysmsg.size()); ++i)
    f.Sysmsg[size_t(i)].handlers.keyDown = [this, i](int16_t key, int16_t shift) {
      MainForm_Sysmsg_KeyDown(i, key, shift);
    };
}

void TableScreen::removeKeys() {
  MainFormModel& f = c_.MainForm;
  f.Form_KeyDown = nullptr;
  f.Chat.handlers.keyDown = nullptr;
  f.Pic1.handlers.keyDown = nullptr;
  f.Pic2.handlers.keyDown = nullptr;
  for (Control& list : f.Sysmsg) list.handlers.keyDown = nullptr;
}

// The window sees every key first. F1 to F6 go to the plug-in unless the chat box is taking
// them as typing (F1 always goes).
void TableScreen::MainForm_Form_KeyDown(int16_t& keyCode, int16_t) {
  Client& c = c_;
  if (isPluginKey(keyCode) && (keyCode == kKeyF1 || !c.chat.ChatHasFocus)) passToPlugin(c, keyCode);
  if (keyCode != kKeyF1) return;
  bossKey(c, {false, false}, [&c] {
    c.Information.Unload();
    hideAll({&c.Talk.Form, &c.huifu.Form});
  });
}

void TableScreen::MainForm_Chat_KeyDown(int16_t& keyCode, int16_t) {
  Client& c = c_;
  if (isPluginKey(keyCode)) passToPlugin(c, keyCode);
  if (keyCode != kKeyF1) return;
  bossKey(c, {true, false}, [&c] {
    hideAll({&c.Information.Form, &c.Talk.Form, &c.VosSet.Form, &c.frmExit.Form, &c.Hero.Form,
             &c.Score.Form, &c.rule.Form, &c.frmBiaoqing.Form});
  });
}

void TableScreen::MainForm_Pic1_KeyDown(int16_t& keyCode, int16_t) {
  Client& c = c_;
  MainFormModel& f = c.MainForm;
  if (keyCode == kKeyF1) {
    bossKey(c, {true, true}, [&c] {
      hideAll({&c.Information.Form, &c.Talk.Form, &c.VosSet.Form, &c.frmExit.Form, &c.Hero.Form,
               &c.Score.Form, &c.rule.Form});
    });
  }
  if (keyCode == kKeyEscape) {
    if (c.items.pluginUp()) c.items.Prop_GameDll->setbankstate(2);
    // The match panels close together with whatever the next step closes.
    f.Pic_matchDetail.hide();
    f.Pic_sortDetail.hide();
    closePanelOrToggleLeave(c);
    return;
  }
  altThenC(c, keyCode);
}

void TableScreen::MainForm_Pic2_KeyDown(int16_t& keyCode, int16_t) {
  Client& c = c_;
  if (keyCode == kKeyF1) {
    bossKey(c, {true, true}, [&c] {
      hideAll({&c.Information.Form, &c.Talk.Form, &c.VosSet.Form, &c.frmExit.Form, &c.Hero.Form,
               &c.Score.Form});
    });
  }
  if (keyCode == kKeyEscape) {
    closePanelOrToggleLeave(c);
    return;
  }
  altThenC(c, keyCode);
  c.MainForm.Chat.setFocus();
}

void TableScreen::MainForm_Sysmsg_KeyDown(int16_t, int16_t& keyCode, int16_t) {
  Client& c = c_;
  if (keyCode != kKeyF1) return;
  bossKey(c, {true, true}, [&c] {
    c.Information.Unload();
    hideAll({&c.Talk.Form, &c.huifu.Form, &c.VosSet.Form});
    c.frmExit.Unload();
    hideAll({&c.Hero.Form, &c.Score.Form, &c.rule.Form, &c.frmBiaoqing.Form});
  });
}

}  // namespace zq
