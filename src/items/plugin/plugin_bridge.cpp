/*
 * Runs the item plug-in for the client. InitProp creates the instance, logs it in and publishes a
 * raw pointer to it in the shared ItemsData, next to a state that is 1 or 2 once the plug-in is
 * up; ExitProp acts only from state 1 on, and ResetProp clears what a hand left on screen and in
 * the extra gold. The bridge owns the instance, so the shared pointer has to be cleared before the
 * instance goes. The prop label and the chest roll-up share one timer, whose handler serves both.
 */
#include "items/plugin/plugin_bridge.h"

#include <QtDebug>
#include <algorithm>

#include "common/text_helpers.h"
#include "core/client.h"
#include "core/sysmsg_ticker.h"
#include "items/plugin/prop_text.h"
#include "platform/clock.h"
#include "platform/files.h"

namespace zq {

namespace {

constexpr int kMinTimerMs = 16;  // the timer's real resolution

// Element i of a plug-in's array, or `fallback` when the array is shorter.
int32_t elementOr(const std::vector<int32_t>& v, size_t i, int32_t fallback) {
  return i < v.size() ? v[i] : fallback;
}

// The plug-in's alignment numbers: 0 left, 1 right, 2 centre; any other keeps the label's.
TextAlign alignmentOf(int32_t n) {
  switch (n) {
    case 0:
      return TextAlign::Left;
    case 1:
      return TextAlign::Right;
    case 2:
      return TextAlign::Centre;
    default:
      return TextAlign::Design;
  }
}

}  // namespace

PluginBridge::PluginBridge(Client& c)
    : c_(c),
      host_(std::make_unique<SharedLibraryPluginHost>(c.platform.files.programFolder())),
      chests_(c, label_) {
  c_.MainForm.TimerProp->onTimeout = [this] { MainForm_TimerProp_Timer(); };
}

PluginBridge::~PluginBridge() {
  // The handler captured this, so it is taken off the timer before the bridge goes; a later
  // timeout must not call into a destroyed object.
  if (c_.MainForm.TimerProp) c_.MainForm.TimerProp->onTimeout = nullptr;
  release();
}

void PluginBridge::release() {
  // Cleared before the reset so that the shared pointer does not dangle; a pointer to some other
  // instance is left alone.
  if (c_.items.Prop_GameDll == instance_.get()) c_.items.Prop_GameDll = nullptr;
  instance_.reset();
}

bool PluginBridge::InitProp() {
  ItemsData& it = c_.items;
  c_.MainForm.Bank.showInFront();
  it.PropRandom.seed(static_cast<uint32_t>(c_.platform.clock.monotonicMs()));

  // Only the library in the program's own plug-in folder is ever loaded; the host's load
  // stands in for the registration.
  if (!instance_ && c_.game.ReconnectFlag) {
    // ExitProp keeps the instance alive, so a later InitProp logs the same one in again and
    // creates none.
    if (std::unique_ptr<ItemPlugin> made = host_->create())
      instance_ = std::make_unique<GuardedItemPlugin>(std::move(made));
  }
  if (!instance_ || !c_.game.ReconnectFlag) {
    it.Prop_GameDllState = -1;
    return false;
  }
  it.Prop_GameDll = instance_.get();

  // Stays at -1 while Initdll runs, then follows its answer: 0 when it refuses, 2 when it accepts
  // and GetBaoInfo has something to offer, 1 when it accepts without that.
  it.Prop_GameDllState = -1;
  const int16_t scaleMode = c_.game.ScaleY == 1.0 ? 1 : 2;
  if (!instance_->Initdll(it.LoginUser, it.LoginKey, QStringLiteral("DLL"),
                          QStringLiteral("newqxp"), scaleMode, it.LoginSiteId)) {
    it.Prop_QueueOn = false;
    it.Prop_GameDllState = 0;
    release();  // the next player-info message tries again
    return false;
  }

  BaoInfo info;
  it.Prop_GameDllState = instance_->GetBaoInfo(info) ? 2 : 1;
  chests_.setBaoInfo(info);
  chests_.removeChests();
  it.Prop_QueueOn = true;
  return true;
}

void PluginBridge::ExitProp(int16_t& flag) {
  ItemsData& it = c_.items;
  // States -1 and 0 return here, so a second ExitProp does not send InitExit again.
  if (it.Prop_GameDllState < 1) return;
  if (it.Prop_GameDll) it.Prop_GameDll->InitExit(flag);
  it.Prop_GameDllState = 0;
  it.Prop_QueueOn = false;
  c_.MainForm.TimerProp->stop();
  // A chest draw cut short never reaches the settlement it ends with: the result poll shows it.
  if (chests_.settlementAhead()) it.Prop_ResultPending = true;
  chests_.stop();
  chests_.removeChests();
  Control& lb = c_.MainForm.LbProp;
  lb.setCaption(QString());
  lb.hide();
}

void PluginBridge::ResetProp() {
  ItemsData& it = c_.items;
  // Further calls do nothing while the flag is set, so the plug-in hears InitShowNext once per
  // reset.
  if (it.Prop_ResetDone) return;
  it.Prop_ResetDone = true;
  chests_.stop();
  for (Control& img : c_.MainForm.ImgProp)
    if (img.visible() || img.enabled()) {
      img.hide();
      img.setEnabled(false);
    }
  Control& lb = c_.MainForm.LbProp;
  if (lb.visible()) {
    lb.setCaption(QString());
    lb.hide();
  }
  if (it.pluginUp()) it.Prop_GameDll->InitShowNext(true);
  it.ExtraText.fill(QString());
  it.ExtraGold.fill(0);
}

void PluginBridge::ShowPropText(const QString& text, const std::vector<int32_t>& rect,
                                const std::vector<int32_t>& style) {
  if (rect.size() != 4) return;
  Control& lb = c_.MainForm.LbProp;
  lb.hide();
  // The order in rect is width, height, left, top: {200, 30, 10, 5} puts a label of 200 by 30 at
  // (10, 5). Negative sizes become 0.
  lb.setPlace(QRectF(rect[2], rect[3], std::max(rect[0], 0), std::max(rect[1], 0)));
  // The order in style is interval, repeats, font size, colour, alignment. Entries missing at the
  // end leave the label's look as it is.
  if (const int32_t size = elementOr(style, 2, 0); size > 0) lb.setFontSize(size);
  if (style.size() > 3) lb.setForeColor(colourOf(style[3]));
  if (const TextAlign align = alignmentOf(elementOr(style, 4, -1)); align != TextAlign::Design)
    lb.setAlignment(align);
  lb.setCaption(text);
  lb.showInFront();

  const int32_t interval = elementOr(style, 0, 0);
  const int32_t repeats = elementOr(style, 1, 0);
  if (interval < 1 || repeats < 1) return;  // shown until something else hides it
  // An interval of 500 ms with 3 repeats hides the label at the third timeout, after about 1.5
  // seconds. The cap keeps the count within its 16-bit field.
  label_.PropLabelTicks = static_cast<int16_t>(std::min(repeats, 32767));
  label_.PropLabelTick = 0;
  label_.PropLabelTimed = true;
  c_.MainForm.TimerProp->start(std::max(interval, kMinTimerMs));
}

void PluginBridge::ShowPropSysMsg(QString& text) {
  AddTextToList([this](const QString& line) { c_.Talk.Text1.addLine(line); }, text, kPropLogWidth);
  // Cuts the caller's own string for the ticker, after the chat log has received the full text.
  text = text.left(kTickerChars);
  pushTickerLine(c_.MainForm, text);
}

// The label's timed hiding here; the chest prizes' roll-up shares the timer.
void PluginBridge::MainForm_TimerProp_Timer() {
  Timer& timer = *c_.MainForm.TimerProp;
  timer.stop();
  // The timer was just stopped, so another tick needs a new start. While a roll-up is on, the
  // label's count stands still and the label stays up.
  if (label_.PropLabelTimed && !chests_.rollOn()) {
    if (++label_.PropLabelTick >= label_.PropLabelTicks) {
      Control& lb = c_.MainForm.LbProp;
      lb.setCaption(QString());
      lb.hide();
      label_.PropLabelTick = 0;
      label_.PropLabelTimed = false;
    } else {
      timer.start(timer.interval());
    }
  }
  chests_.rollTick();
}

}  // namespace zq
