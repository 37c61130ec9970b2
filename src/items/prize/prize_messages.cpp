/*
 * Takes the prize messages apart and passes their content on. PrizeMessage picks the decoder by
 * the command byte; message 95 is split again by its sub-kind. Plain texts go to the banner or the
 * chat, while pool and own-prize amounts are checked and stored in PrizeData, where the rolling
 * code of PrizePool picks them up through flags.
 */
#include "items/prize/prize_messages.h"

#include <QtDebug>

#include "core/banner_service.h"
#include "core/client.h"
#include "items/prize/prize_pool.h"
#include "items/prize/prize_ranking.h"
#include "items/prize/prize_text.h"
#include "platform/text_codec.h"

namespace zq {

namespace {

// A text of the frame from byte `at` up to its 0 byte, through byte 255.
QString textFrom(const NetPacket& f, int at) {
  return gbk::decodeUntilNul(std::span<const uint8_t>(f.data() + at, size_t(256 - at)));
}

const QString kMarker = QStringLiteral("XX");

// The jade number is shown when it is a plain decimal above 0 that fits the jade digit row.
bool jadeNumberAboveZero(const QString& field) {
  if (!prize::isDigits(field) || field.size() > kJadeDigitMax) return false;
  return field.toLongLong() > 0;
}

}  // namespace

QString stripMarker(const QString& text) {
  // Text before the first marker is dropped as well. The second search starts behind the first
  // marker, so the two cannot overlap: "XXabXXhello" gives "hello", and a lone "XX" leaves the
  // text whole.
  const qsizetype p1 = text.indexOf(kMarker);
  if (p1 < 0) return text;
  const qsizetype p2 = text.indexOf(kMarker, p1 + 2);
  if (p2 < 0) return text;
  return text.mid(p2 + 2);
}

void PrizeMessages::PrizeMessage(const NetPacket& frame) {
  switch (frame[kFrameCmd]) {
    case 93:
      msg93(frame);
      return;
    case 94:
      ranking_.MsgDecode_94(frame);
      return;
    case 95:
      msg95(frame);
      return;
    default:
      return;
  }
}

void PrizeMessages::msg93(const NetPacket& frame) { c_.services.banner->Add(textFrom(frame, 16)); }

void PrizeMessages::msg95(const NetPacket& frame) {
  if (frame[17] >= 0x80) {
    qWarning("prize: message 95 with sub-kind out of range, ignored");
    return;
  }
  // The sub-kind is stored low byte first. Sub-kinds 7 and 8 have one more byte ahead of their
  // text.
  const int kind = frame[16] + 256 * frame[17];
  const QString text = textFrom(frame, kind == 7 || kind == 8 ? 19 : 18);
  switch (kind) {
    case 1:
      poolAmount(text);
      return;
    case 5: {
      QString line = text;
      // Here the XX pair is part of a token to replace. stripMarker would cut it off together with
      // the words before it.
      line.replace(QStringLiteral("XX游戏XX"), QStringLiteral("Zarquen麻将"));
      c_.services.chat->ShowSysMsg(line);
      return;
    }
    case 6: {
      const QString line = stripMarker(text);
      const uint32_t colour = frame[9] | frame[10] << 8 | frame[11] << 16;
      // Three zero colour bytes mean that the banner uses its own default colour.
      if (colour == 0)
        c_.services.banner->Add(line);
      else
        c_.services.banner->Add(line, QColor(frame[9], frame[10], frame[11]));
      c_.services.chat->ShowSysMsg(line);
      return;
    }
    case 7:
      ownPrize(text);
      return;
    case 8:
      c_.MainForm.lbwealth.setCaption(text);
      c_.game.WealthRate = text;
      return;
    default:
      c_.services.chat->ShowSysMsg(text);
      return;
  }
}

void PrizeMessages::poolAmount(const QString& text) {
  // Up to 15 digits a whole number is exact in a double, so the comparison with the stored amount
  // below is reliable.
  if (!prize::isDigits(text.trimmed()) || text.trimmed().size() > 15) {
    qWarning("prize: pool amount is not a number, ignored");
    return;
  }
  const double v = text.trimmed().toDouble();
  PrizeData& d = c_.items.prize;
  // Only a change from a known amount rolls: 500 to 800 resets the roll and leaves the drawing to
  // later calls of rollPrizePool. The first amount, or a repeat of the same one, ends a running
  // roll and is drawn at once.
  if (d.NewPrizePool > 0 && d.NewPrizePool != v) {
    d.NewPrizePool = v;
    d.RefreshPoolTime = 0;
    d.RePoolWei = 0;
    d.t_RePoolWei = 0;
    c_.items.RePoolWeiState = true;
    return;
  }
  c_.items.RePoolWeiState = false;
  d.NewPrizePool = v;
  pool_.rollPrizePool();
}

void PrizeMessages::ownPrize(const QString& text) {
  const QStringList fields = text.split(u';');
  if (fields.size() < 4 || !prize::isDigits(fields[1].trimmed()) ||
      fields[1].trimmed().size() > 15) {
    qWarning("prize: own prize message malformed, ignored");
    return;
  }
  PrizeData& d = c_.items.prize;
  d.NewMyPrize = fields[1].trimmed().toDouble();
  // Amounts under 1000 count as no prize, so 999 starts no show.
  if (d.NewMyPrize < 1000) d.NewMyPrize = 0;
  // Stored before the call below, because showJadeNum takes no argument.
  d.JadeNumText = fields[3];
  if (jadeNumberAboveZero(fields[3]) && showJadeNum) showJadeNum();
  if (d.NewMyPrize > 0)
    d.MyPrizeShowFlg = true;
  else
    c_.items.ReMyPrizeWeiState = false;
}

}  // namespace zq
