#include <QStringList>
#include <memory>

#include "controls/ani_gif.h"
#include "controls/emoticon_players.h"
#include "controls/property_bag.h"
#include "core/client.h"
#include "ui/chat/chat_windows.h"
#include "ui/chat/talk_window.h"
#include "ui/goods/goods_form.h"
#include "ui/mainwindow/information_window.h"
#include "ui/mainwindow/main_form.h"
#include "ui/vip/vip_forms.h"

namespace zq {

void MainForm::bindPopupWindows() {
  Information = new InformationWindow(c_, this);
  Goods = new GoodsForm(c_, this);
  exchangeFrm = new ExchangeForm(c_, this);
  FrmVip = new VipForm(c_, this);
  Talk = new TalkWindow(c_, this);
  huifu = new QuickReplyWindow(c_, this);
  frmBiaoqing = new EmoticonPickerWindow(c_, this);
  bindEmoticonPlayers();
}

// The emoticons shown beside the seats only show: clicks go through to the table below. The
// controls service drives them while the window lives.
void MainForm::bindEmoticonPlayers() {
  for (ucAniGIF*& player : ucAni_BBQS) {
    player = new ucAniGIF(c_.platform.timers, Pic1);
    // Stored with nothing but its place: drawn fitted, its aspect kept.
    player->ReadProperties(PropertyBag());
    player->setAttribute(Qt::WA_TransparentForMouseEvents);
    player->hide();
  }
  c_.services.controls = std::make_unique<EmoticonPlayers>(ucAni_BBQS);
}

}  // namespace zq
