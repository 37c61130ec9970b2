/*
 * Keeps and lays out the list of prize winners. Message 94 is decoded into records, each record is
 * merged into nine rows ordered by falling ID, and big prizes pushed down the list are kept in
 * three slots of their own. drawPrizeSort turns rows and slots into placed texts and calls
 * sortDrawn. Opening the panel draws what is already held and asks for more when needed; the reply
 * redraws the panel if it is still open.
 */
#include "items/prize/prize_ranking.h"

#include <QDateTime>

#include "core/client.h"
#include "items/prize/prize_text.h"
#include "platform/text_codec.h"

namespace zq {

namespace {

constexpr int kRows = 9;
constexpr int kFirstRecord = 19;
constexpr std::array<double, 6> kColumnCentres{60, 180, 310, 415, 555, 675};

uint32_t le(const NetPacket& f, int at, int bytes) {
  uint32_t v = 0;
  // The low byte comes first, so the loop starts at the highest: 0x34 0x12 gives 0x1234. At most 4
  // bytes fit.
  for (int k = bytes - 1; k >= 0; --k) v = v << 8 | f[size_t(at + k)];
  return v;
}

QString textField(const NetPacket& f, int at, int size) {
  return gbk::decodeUntilNul(std::span<const uint8_t>(f.data() + at, size_t(size)));
}

// The nickname: at most 22 bytes, "..." when the name goes on.
QString nickName(const NetPacket& f, int r) {
  const int from = r + 24;
  int at = from;
  QByteArray bytes;
  bool cut = false;
  while (at < from + 24) {
    const uint8_t b = f[size_t(at)];
    if (b == 0) break;
    const int width = b >= 0x80 ? 2 : 1;
    // A two-byte character must fit whole within the 22 bytes. After 21 single bytes it would end
    // on byte 23, so the name is cut before it and never in the middle of a character.
    if ((width == 1 && at > r + 45) || (width == 2 && at > r + 44)) {
      cut = true;
      break;
    }
    bytes.append(char(b));
    if (width == 2) bytes.append(char(f[size_t(at + 1)]));
    at += width;
  }
  QString name = gbk::decode(bytes);
  if (cut) name += QStringLiteral("...");
  return name;
}

void keepBigPrize(PrizeData& d, const PrizeSortRec& pushed) {
  for (int j = 1; j <= 3; ++j) {
    PrizeSortRec& slot = d.bigPrizeSorts[size_t(j)];
    // A record already held is not stored twice. Otherwise the first slot that is empty, or holds
    // an older prize of the same BigKind, takes it; if none fits, it is dropped.
    if (slot.ID == pushed.ID) return;
    if (slot.ID < pushed.ID && (slot.BigKind == pushed.BigKind || slot.ID == 0)) {
      slot = pushed;
      return;
    }
  }
}

// BigKind 255 marks an ordinary prize, and ID 0 an empty record.
bool isBig(const PrizeSortRec& r) { return r.BigKind != 255 && r.ID > 0; }

}  // namespace

NetPacket request94(int32_t id) {
  NetPacket f{};
  f[kFrameCmd] = 94;
  // The ID goes into bytes 16 to 19, low byte first: 258 is sent as 2, 1, 0, 0.
  for (size_t k = 0; k < 4; ++k) f[16 + k] = uint8_t(uint32_t(id) >> (8 * k));
  return f;
}

std::vector<PrizeSortRec> decodePrizeSort(const NetPacket& f, bool* newer, bool* isRanking) {
  std::vector<PrizeSortRec> out;
  if (isRanking) *isRanking = f[16] == 4;
  if (newer) *newer = f[16] == 4 && f[17] == 255;
  if (f[16] != 4) return out;
  int r = kFirstRecord;
  for (int k = 0; k < f[18]; ++k) {
    if (r + 56 > kFrameSize) break;
    const int n = f[size_t(r + 54)];
    // A record takes 56 bytes plus 6 for each kind of goods, so two kinds make 68. The start of
    // the next record depends on this length, which is why a bad record ends the loop; those
    // decoded before it are kept.
    if (r + 56 + 6 * n > kFrameSize) break;
    // Numbers of 32 bits hold 0..2^31-1, the cigarettes 0..32767.
    bool valid = f[size_t(r + 3)] < 0x80 && f[size_t(r + 49)] < 0x80 && f[size_t(r + 53)] < 0x80;
    for (int g = 0; g < n; ++g) valid = valid && f[size_t(r + 60 + 6 * g)] < 0x80;
    if (!valid) break;
    PrizeSortRec rec;
    rec.ID = int32_t(le(f, r, 4));
    rec.PrizeName = textField(f, r + 4, 16);
    rec.WinTime = int32_t(le(f, r + 20, 4));
    rec.NickName = nickName(f, r);
    rec.SmokeNum = int16_t(le(f, r + 48, 2));
    rec.GoldNum = int32_t(le(f, r + 50, 4));
    rec.GoodsNum = uint8_t(n);
    for (int g = 0; g < n; ++g) {
      rec.GoodsId.push_back(int32_t(le(f, r + 55 + 6 * g, 2)));
      rec.GoodsCount.push_back(int32_t(le(f, r + 57 + 6 * g, 4)));
    }
    rec.BigKind = f[size_t(r + 55 + 6 * n)];
    out.push_back(std::move(rec));
    r += 56 + 6 * n;
  }
  return out;
}

void fillPrizeSort(PrizeData& d, const PrizeSortRec& rec) {
  auto& rows = d.prizesorts;
  PrizeSortRec pushed;
  bool handled = false;
  for (int i = 1; i <= kRows; ++i) {
    // A repeated record changes nothing: pushed stays empty and the function returns at the isBig
    // test.
    if (rows[size_t(i)].ID == rec.ID) {
      handled = true;
      break;
    }
    if (rows[size_t(i)].ID < rec.ID) {
      // Moves from the bottom up, so no row is overwritten before it has been copied down.
      for (int dst = kRows; dst >= i + 1; --dst) {
        if (rows[size_t(dst - 1)].ID <= 0) continue;
        // The lowest bigPrizeNum rows are covered by big prizes when drawn. With two of them, row
        // 7 is the last ordinary row in view, and its record is the one pushed out.
        if (dst == kRows - d.bigPrizeNum) pushed = rows[size_t(dst)];
        rows[size_t(dst)] = rows[size_t(dst - 1)];
      }
      rows[size_t(i)] = rec;
      handled = true;
      break;
    }
  }
  if (!handled) pushed = rec;
  if (!isBig(pushed)) return;
  keepBigPrize(d, pushed);
  d.bigPrizeNum = 0;
  for (int j = 1; j <= 3; ++j)
    if (d.bigPrizeSorts[size_t(j)].ID > 0) ++d.bigPrizeNum;
  if (!handled) {
    pushed = rows[size_t(kRows - d.bigPrizeNum)];
    if (isBig(pushed)) keepBigPrize(d, pushed);
  }
}

QString prizeTimeText(int32_t winTime) {
  // The 8 hours are added and the result is read as UTC, so China time is shown whatever zone the
  // computer is set to: a winTime of 0 gives "01-01 08:00".
  const QDateTime t = QDateTime::fromSecsSinceEpoch(int64_t(winTime) + 8 * 3600, Qt::UTC);
  return t.toString(QStringLiteral("MM-dd hh:mm"));
}

QString getPrizeText(const ItemsData& items, const PrizeSortRec& rec) {
  QString text;
  for (size_t g = 0; g < rec.GoodsId.size(); ++g) {
    const GoodsInfo* goods = items.findGoods(rec.GoodsId[g]);
    // Goods that the catalogue does not know are left out of the text.
    if (!goods) continue;
    text += goods->GName + QString::number(rec.GoodsCount[g]) + goods->GUnit + u' ';
  }
  return text;
}

void drawPrizeSort(ItemsData& items, const std::array<uint32_t, 4>& sortColor) {
  PrizeData& d = items.prize;
  d.sortTexts.clear();
  for (int k = 1; k <= kRows && d.prizesorts[size_t(k)].ID >= 1; ++k) {
    // With two big prizes, rows 1 to 7 show the list and rows 8 and 9 show slots 1 and 2. The loop
    // ends at the first empty row, so a short list does not reach the slots.
    const PrizeSortRec& rec = k + d.bigPrizeNum > kRows
                                  ? d.bigPrizeSorts[size_t(k + d.bigPrizeNum - kRows)]
                                  : d.prizesorts[size_t(k)];
    // The first three rows have a colour each, and rows 4 to 9 share the fourth.
    const uint32_t colour = sortColor[size_t(std::min(k - 1, 3))];
    const double top = 20 * k + 79;
    const QString texts[6] = {prizeTimeText(rec.WinTime),
                              rec.NickName,
                              rec.PrizeName,
                              QString::number(rec.GoldNum),
                              getPrizeText(items, rec),
                              QString::number(rec.SmokeNum)};
    for (size_t col = 0; col < 6; ++col)
      d.sortTexts.push_back({texts[col], kColumnCentres[col], top, colour});
  }
  if (d.sortDrawn) d.sortDrawn();
}

void PrizeRanking::Send94(int32_t id) {
  NetPacket f = request94(id);
  c_.frames.QueueRawPacket(f);
}

void PrizeRanking::bt_prizesort_Click() {
  Control& panel = c_.MainForm.Pic_prizesort;
  if (panel.visible()) {
    panel.hide();
    return;
  }
  PrizeData& d = c_.items.prize;
  // The first opening asks with ID 0. Later ones ask with the newest ID held, and only if newer
  // records were announced or the list is empty.
  if (d.PrizeSortFirstOpen) {
    Send94(0);
    d.PrizeSortFirstOpen = false;
  } else if (d.prizeNeedUpdate || d.prizesorts[1].ID == 0) {
    Send94(d.prizesorts[1].ID);
  }
  d.prizeNeedUpdate = false;
  drawPrizeSort(c_.items, c_.match.SortColor);
  panel.showInFront();
}

void PrizeRanking::bt_prizesort_MouseMove() {
  Control& button = c_.MainForm.prize.bt_prizesort;
  if (prize::leadingNumber(button.tag()) == 1) return;
  button.setTag(QStringLiteral("1"));
  c_.LoadResPic(button, 582);
}

void PrizeRanking::Pic_prizesort_KeyDown(int16_t keyCode) {
  if (keyCode == 27 && c_.MainForm.Pic_prizesort.visible()) c_.MainForm.Pic_prizesort.hide();
}

void PrizeRanking::MsgDecode_94(const NetPacket& frame) {
  bool newer = false, ranking = false;
  const auto records = decodePrizeSort(frame, &newer, &ranking);
  if (!ranking) return;
  PrizeData& d = c_.items.prize;
  if (newer) d.prizeNeedUpdate = true;
  for (const PrizeSortRec& rec : records) fillPrizeSort(d, rec);
  // A closed panel needs no drawing now, because bt_prizesort_Click draws the list before it shows
  // the panel.
  if (c_.MainForm.Pic_prizesort.visible()) drawPrizeSort(c_.items, c_.match.SortColor);
}

}  // namespace zq
