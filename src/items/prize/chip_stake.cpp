/*
 * Manages the cigarette stake: the number in the stake box, its caps, the request that announces
 * it and the value remembered for each account in an ini file. setChipText writes the box and runs
 * Txt_chip_Change, which brings the number within the room's limit and the owned count, so callers
 * read number() again afterwards. applyChip restores the remembered stake and sends it when
 * needed, while Img_chip_bt_Click sends and saves the one in the box. Button tags carry the
 * picture state: "0" normal, "1" hovered, "2" a stake button already pressed.
 */
#include "items/prize/chip_stake.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "common/ini_file.h"
#include "core/client.h"
#include "core/commands.h"
#include "items/goods/my_goods.h"
#include "items/prize/cigarette_shop.h"
#include "items/prize/prize_text.h"
#include "platform/files.h"

namespace zq {

namespace {

const QString kChipFile = QStringLiteral("userinfo.ini");
const QString kSection = QStringLiteral("user");
constexpr int32_t kNoRoomLimit = 99;

// The accounts of the stake file as "num" gives them, rounded, within what the file can hold:
// every account has a line of its own, so there are never more than the file has lines. A
// larger "num" was not written by this program and would run the search for ever.
int32_t storedAccounts(const Files& files, const classIniFile& ini) {
  const std::optional<QByteArray> bytes = files.readAll(kChipFile);
  if (!bytes) return 0;
  // One below the largest count, so that the next account's number, count + 1, is one too.
  const auto lines =
      static_cast<int32_t>(std::min<qsizetype>(bytes->count('\n') + 1, INT32_MAX - 1));
  const int32_t num = prize::roundInt(prize::leadingNumber(ini.GetIniKey(kSection, "num")));
  // A file of 3 lines with a num of 5000 gives 3, and a negative num gives 0.
  return std::clamp(num, 0, lines);
}

void putLe32(NetPacket& f, size_t at, uint32_t v) {
  // Writes the lowest byte first whatever the machine's own order: 0x0102 becomes 02 01 00 00.
  for (size_t k = 0; k < 4; ++k) f[at + k] = uint8_t(v >> (8 * k));
}

}  // namespace

void showHover(Client& c, Control& button, int hoverPic) {
  // Mouse moves come in a stream; the tag lets only the first one load the picture.
  if (button.tag() == QLatin1String("1")) return;
  button.setTag(QStringLiteral("1"));
  c.LoadResPic(button, hoverPic);
}

void installHover(Client& c, Control& button, int hoverPic) {
  // Holds references, so the client and the button must outlive the handler.
  button.handlers.mouseMove = [&c, &button, hoverPic](MouseButton, QPointF) {
    showHover(c, button, hoverPic);
  };
}

int32_t getGoodsPrice(const ItemsData& d, int32_t id) {
  const GoodsInfo* g = d.findGoods(id);
  return g ? g->GPrice : 0;
}

NetPacket request93(uint8_t kind, int32_t item, int32_t count) {
  NetPacket f{};
  f[kFrameCmd] = 93;
  // The kind sits at byte 16, the item at 17 to 20 and the count at 21 to 24. Negative numbers are
  // written as 0.
  f[16] = kind;
  putLe32(f, 17, uint32_t(std::max(item, 0)));
  putLe32(f, 21, uint32_t(std::max(count, 0)));
  return f;
}

uint8_t roomCode(double uextra4) {
  // Written as a negated test so that NaN gives 0 too.
  if (!(uextra4 > 0)) return 0;
  // Divides by 65536, rounds, and keeps the remainder of 256: 196608 gives 3, and so does
  // 16973824, whose quotient is 259.
  const double r = std::nearbyint(uextra4 / 65536);
  return static_cast<uint8_t>(std::fmod(r, 256));
}

int32_t chipLimitFor(uint8_t room, const std::vector<RoomChipRec>& rows) {
  const size_t n = rows.empty() ? 0 : rows.size() - 1;
  // Room 0 or a table without rows takes the default of 99. Any other room starts at 0 and needs a
  // row of its own, or else the "other" row: room 5 with rows 3 (limit 10) and "other" (limit 20)
  // gets 20. Row 0 is never looked at.
  int32_t limit = (room == 0 || n < 1) ? kNoRoomLimit : 0;
  for (size_t i = 1; i <= n; ++i) {
    if (prize::leadingNumber(rows[i].id) == room) {
      limit = rows[i].num;
      break;
    }
  }
  // A room whose own row holds 0 or less also falls back to "other"; if there is no such row the
  // limit is 0.
  if (limit <= 0) {
    limit = 0;
    for (size_t i = 1; i <= n; ++i) {
      if (rows[i].id == QLatin1String("other")) {
        limit = rows[i].num;
        break;
      }
    }
  }
  return limit;
}

void ChipStake::getChipLimit() {
  c_.items.prize.ChipLimit = chipLimitFor(roomCode(c_.game.Detail[0].uextra4), c_.match.RoomChip);
}

int16_t ChipStake::loadChip() const {
  if (!c_.platform.files.exists(kChipFile)) return 1;
  classIniFile ini(c_.platform.files);
  ini.setINIFileName(kChipFile);
  const int32_t count = storedAccounts(c_.platform.files, ini);
  const QString account = c_.game.custom[0].Name.text();
  for (int32_t i = 1; i <= count; ++i) {
    if (ini.GetIniKey(kSection, QStringLiteral("username%1").arg(i)) != account) continue;
    const int32_t chip = prize::roundInt(
        prize::leadingNumber(ini.GetIniKey(kSection, QStringLiteral("chip%1").arg(i))));
    // A stored stake below 1 reads as 1, the same as for an account without an entry, and the
    // upper bound keeps the cast within 16 bits.
    return static_cast<int16_t>(std::clamp<int32_t>(chip, 1, INT16_MAX));
  }
  return 1;
}

void ChipStake::saveChip(int16_t n) {
  classIniFile ini(c_.platform.files);
  ini.setINIFileName(kChipFile);
  const int32_t count = storedAccounts(c_.platform.files, ini);
  const QString account = c_.game.custom[0].Name.text();
  for (int32_t i = 1; i <= count; ++i) {
    if (ini.GetIniKey(kSection, QStringLiteral("username%1").arg(i)) == account) {
      ini.WriteIniKey(kSection, QStringLiteral("chip%1").arg(i), QString::number(n));
      return;
    }
  }
  const int32_t next = count + 1;
  // The count has to grow with the new entry, because the searches stop at num: after 2 accounts
  // this writes num 3, username3 and chip3.
  ini.WriteIniKey(kSection, QStringLiteral("num"), QString::number(next));
  ini.WriteIniKey(kSection, QStringLiteral("username%1").arg(next), account);
  ini.WriteIniKey(kSection, QStringLiteral("chip%1").arg(next), QString::number(n));
}

void sendRequest93(Client& c, uint8_t kind, int32_t item, int32_t count) {
  // Drops a negative item or count altogether, where request93 alone would still build a frame
  // with 0 in its place.
  if (item < 0 || count < 0) return;
  NetPacket f = request93(kind, item, count);
  c.frames.QueueRawPacket(f);
}

void ChipStake::Send93(uint8_t kind, int32_t item, int32_t count) {
  sendRequest93(c_, kind, item, count);
}

double ChipStake::number() const {
  return prize::leadingNumber(c_.MainForm.prize.Txt_chip.caption());
}

void ChipStake::setChipText(const QString& text) {
  Control& box = c_.MainForm.prize.Txt_chip;
  // An unchanged text returns before the rules run, which is what ends the recursion with
  // Txt_chip_Change.
  if (box.caption() == text) return;
  box.setCaption(text);
  Txt_chip_Change();
}

// The stake rules. Each step reads the text afresh; a step that changes it runs the rules
// again before going on. The caps, the limit and the owned count, are taken as 0 when below
// it: every text a step then sets is a whole number from 0 up, which the steps before the caps
// leave alone and the caps only lower, so the nested runs end. (A negative cap would send the
// text between it and "1" for ever.)
void ChipStake::Txt_chip_Change() {
  const Control& box = c_.MainForm.prize.Txt_chip;
  const int32_t owned = std::max(0, getMyGoodsNum(c_.items, kCigarettes));
  if (!box.caption().isEmpty() && !prize::isNumeric(box.caption()))
    setChipText(prize::numberText(number()));
  if (!box.caption().isEmpty()) setChipText(prize::numberText(std::trunc(number())));
  if (number() < 0) setChipText(QStringLiteral("1"));
  PrizeData& p = c_.items.prize;
  // A limit of 1 or less is looked up again at each use, so one that was not yet known is picked
  // up later.
  if (p.ChipLimit <= 1) getChipLimit();
  const int32_t limit = std::max(0, p.ChipLimit);
  // With a limit of 10 and 4 owned, a text of "12.5" becomes 12, then 10, then 4.
  if (number() > limit) setChipText(QString::number(limit));
  // Equality counts too: staking everything owned already brings up the shop panel, provided the
  // goods have a price.
  if (number() >= owned) {
    setChipText(QString::number(owned));
    if (getGoodsPrice(c_.items, kCigarettes) > 0) shop_.showPanel();
    shop_.resetPanel();
  }
}

bool ChipStake::applyChip(bool force) {
  const int16_t saved = loadChip();
  const int32_t owned = getMyGoodsNum(c_.items, kCigarettes);
  const int32_t before = prize::roundInt(number());
  // A remembered stake above the owned count falls back to 1, not to the owned count: 8 saved with
  // 5 owned gives 1. The rules may lower the text further, so the number is read again below.
  if (owned > 0)
    setChipText(saved > owned ? QStringLiteral("1") : QString::number(saved));
  else
    setChipText(QStringLiteral("0"));
  const int32_t now = prize::roundInt(number());
  // An unchanged stake is sent again only with force; the result tells whether a request was made.
  if (number() > 0 && (now != before || force)) {
    Send93(kStakeCigarettes, kCigarettes, now);
    return true;
  }
  return false;
}

void ChipStake::Img_reduce_bt_Click() {
  if (number() > 1) setChipText(prize::numberText(number() - 1));
}

void ChipStake::Img_add_bt_Click() {
  if (c_.items.prize.ChipLimit <= 1) getChipLimit();
  // At the limit the click still adds one and Txt_chip_Change takes it back: with a limit of 10
  // the text goes to 11 and returns to 10.
  if (number() <= c_.items.prize.ChipLimit) setChipText(prize::numberText(number() + 1));
}

void ChipStake::Img_chip_bt_Click() {
  PrizeData& p = c_.items.prize;
  if (p.ChipLimit <= 1) getChipLimit();
  const int32_t owned = getMyGoodsNum(c_.items, kCigarettes);
  const double n = number();
  // Tested again at the click, since the owned count or the limit may have changed after the rules
  // last ran on the text.
  if (!(n > 0 && n <= p.ChipLimit && n <= owned)) return;
  const int32_t stake = prize::roundInt(n);
  Send93(kStakeCigarettes, kCigarettes, stake);
  Control& button = c_.MainForm.Img_chip_bt;
  button.setEnabled(false);
  c_.LoadResPic(button, 654);
  // With "2" neither the hover handler nor Pic_prize_MouseMove touches the button, so the picture
  // just loaded stays.
  button.setTag(QStringLiteral("2"));
  saveChip(static_cast<int16_t>(std::min<int32_t>(stake, INT16_MAX)));
}

void ChipStake::Img_yan_Click() {
  Control& info = c_.MainForm.Pic_chipinfo;
  if (info.visible()) {
    info.hide();
    return;
  }
  info.showInFront();
  info.setTag(QStringLiteral("0"));
}

void ChipStake::Pic_prize_MouseMove() {
  PrizeControls& p = c_.MainForm.prize;
  const struct {
    Control* button;
    int normal;
  } buttons[] = {
      {&p.Img_add_bt, 648}, {&p.Img_reduce_bt, 650}, {&p.Img_buy_bt, 644}, {&p.Img_yan, 579}};
  for (const auto& b : buttons) {
    // Skips buttons already showing their normal picture, so moving over the bar does not reload
    // them each time.
    if (b.button->tag() == QLatin1String("0")) continue;
    b.button->setTag(QStringLiteral("0"));
    c_.LoadResPic(*b.button, b.normal);
  }
  Control& chip = c_.MainForm.Img_chip_bt;
  if (chip.tag() == QLatin1String("1")) {
    chip.setTag(QStringLiteral("0"));
    c_.LoadResPic(chip, 652);
  }
}

void ChipStake::cigarettesChanged(int32_t before, int32_t now) {
  showCigarettes();
  // After a loss the stake is applied anew only if it exceeds what is left. After a gain it is
  // applied when it differs from the remembered one: with 4 saved and 2 owned the box fell back to
  // 1, and a rise to 5 brings back 4 if the limit allows.
  if ((before > now && number() > now) || (before < now && number() != loadChip()))
    applyChip(false);
  if (before > now) c_.items.ChipSetFlg = true;
}

void ChipStake::showCigarettes() {
  c_.MainForm.prize.Lb_mysmoke.setCaption(QString::number(getMyGoodsNum(c_.items, kCigarettes)));
}

// Hover pictures of the prize bar's buttons.
void installStakeHovers(Client& c) {
  PrizeControls& p = c.MainForm.prize;
  installHover(c, p.Img_add_bt, 649);
  installHover(c, p.Img_reduce_bt, 651);
  installHover(c, p.Img_buy_bt, 645);
  installHover(c, p.Img_yan, 580);
  Control& chip = c.MainForm.Img_chip_bt;
  // Has its own handler because installHover looks only for tag "1" and would replace the pressed
  // picture and its tag "2".
  chip.handlers.mouseMove = [&c, &chip](MouseButton, QPointF) {
    if (chip.enabled() && chip.tag() == QLatin1String("0")) showHover(c, chip, 653);
  };
}

}  // namespace zq
