#include "ui/dialogs/rules_window.h"

#include "core/client.h"
#include "core/form_place.h"
#include "platform/files.h"
#include "platform/text_codec.h"
#include "ui/dialogs/dialog_steps.h"

namespace zq {

namespace {

constexpr int kCloseNormal = 449;
constexpr int kCloseHover = 448;
const QString kNormal = QStringLiteral("0");
const QString kHover = QStringLiteral("1");

constexpr int16_t kTingModes[2] = {2, 3};  // 潇洒, 暗听

}  // namespace

RulesWindow::RulesWindow(Client& client) : c_(client) {
  FrmRuleModel& r = c_.rule;
  r.Form_Load = [this] { rule_Form_Load(); };
  r.Form.handlers.mouseMove = [this](MouseButton, QPointF) { rule_Form_MouseMove(); };
  r.Image_close.handlers.click = [this] { rule_Image_close_Click(); };
  r.Image_close.handlers.mouseMove = [this](MouseButton, QPointF) { rule_Image_close_MouseMove(); };
}

RulesWindow::~RulesWindow() {
  FrmRuleModel& r = c_.rule;
  r.Form_Load = nullptr;
  r.Form.handlers.mouseMove = nullptr;
  r.Image_close.handlers = {};
}

void RulesWindow::rule_Form_Load() {
  FrmRuleModel& r = c_.rule;
  centreOverWindow(c_, r.Form);
  r.Form.setPicture(designPicture(c_, QStringLiteral("rule.Picture")), 0);
  r.Label1.setCaption(QString());
  // Not parsed as INI: the whole text, line breaks included. A file that is missing or cannot
  // be read leaves the text area empty, without a word.
  if (const auto bytes = c_.platform.files.readAll(QString::fromLatin1(kRuleFile)))
    r.Label2.setCaption(gbk::decode(*bytes));
  r.Image_close.setTag(kNormal);
  c_.LoadResPic(r.Image_close, kCloseNormal);
}

void RulesWindow::rule_Form_MouseMove() {
  Control& close = c_.rule.Image_close;
  if (close.tag() != kHover) return;
  c_.LoadResPic(close, kCloseNormal);
  close.setTag(kNormal);
}

void RulesWindow::rule_Image_close_Click() { c_.rule.Form.hide(); }

void RulesWindow::rule_Image_close_MouseMove() {
  Control& close = c_.rule.Image_close;
  close.setTag(kHover);
  c_.LoadResPic(close, kCloseHover);
}

ReadyHandChooser::ReadyHandChooser(Client& client) : c_(client) {
  FrmTingModel& t = c_.frmTing;
  for (size_t i = 0; i < t.imgTing.size(); ++i)
    t.imgTing[i].handlers.click = [this, i] { frmTing_imgTing_Click(i); };
  t.Form_Load = [this] { frmTing_Form_Load(); };
}

ReadyHandChooser::~ReadyHandChooser() {
  c_.frmTing.Form_Load = nullptr;
  for (Control& b : c_.frmTing.imgTing) b.handlers.click = nullptr;
}

// The two buttons' pictures are the window's own design.
void ReadyHandChooser::frmTing_Form_Load() {
  FrmTingModel& t = c_.frmTing;
  t.Form.setPicture(designPicture(c_, QStringLiteral("frmTing.Picture")), 0);
  for (size_t i = 0; i < t.imgTing.size(); ++i)
    t.imgTing[i].setPicture(designPicture(c_, QStringLiteral("frmTing.imgTing%1").arg(i)), 0);
}

// Whoever shows the chooser disables the main window first; the choice enables it again and
// gives the turn its full time back.
void ReadyHandChooser::frmTing_imgTing_Click(size_t i) {
  if (i >= c_.frmTing.imgTing.size()) return;
  GameData& g = c_.game;
  g.TingMode = kTingModes[i];
  g.LeftSeconds = g.WaitSeconds;
  c_.MainForm.Pic1.setEnabled(true);
  c_.MainForm.Pic2.setEnabled(true);
  c_.frmTing.Form.hide();  // unloaded
  c_.frmTing.loaded = false;
}

}  // namespace zq
