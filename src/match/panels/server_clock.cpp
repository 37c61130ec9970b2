// The server clock (message 81 and its request) and the once-a-second refresh it drives: the
// clock label, the ranking request time-out, the automatic sign-up, the table's match labels,
// the ticker on the match button and the countdowns of the open panel.
#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>
#include <cmath>

#include "common/time_texts.h"
#include "core/client.h"
#include "match/match.h"
#include "match/match_text.h"
#include "match/panels/panel_text.h"
#include "match/panels/table_panels.h"

namespace zq {

namespace {

// Time in milliseconds until a ranking request counts as over and the refresh button is given
// back.
constexpr uint32_t kSortRequestMs = 15'500;
constexpr uint32_t kTickerStepMs = 14'500;
constexpr uint32_t kResyncMs = 180'000;

struct Moment {
  int dayOfYear = -1;  // -1 when the text has no date
  int secondOfDay = 0;
};

// Reads "hh:mm:ss" with an optional "MM-dd" in front; anything else gives nullopt. "03-15
// 20:30:00" becomes day 74 and second 73800.
std::optional<Moment> readMoment(const QString& text) {
  static const QRegularExpression form(
      QStringLiteral(R"(^\s*(?:(\d{1,2})-(\d{1,2})\s+)?(\d{1,2}):(\d{2}):(\d{2})\s*$)"));
  const auto m = form.match(text);
  if (!m.hasMatch()) return std::nullopt;
  Moment t;
  if (m.capturedLength(1) > 0) {
    // The text carries no year, so a fixed one turns month and day into a day number. An
    // impossible date leaves dayOfYear at -1, and only the time of day counts.
    const QDate d(2001, m.captured(1).toInt(), m.captured(2).toInt());
    if (d.isValid()) t.dayOfYear = d.dayOfYear();
  }
  t.secondOfDay = m.captured(3).toInt() * 3600 + m.captured(4).toInt() * 60 + m.captured(5).toInt();
  return t;
}

// A moment text of the clock: the 32-bit text routine, the copy kept in its range.
QString momentText(int64_t seconds, int16_t matchType) {
  const int64_t s = std::clamp<int64_t>(seconds, 0, INT32_MAX);
  return TimeNumToStr(int32_t(s), true, matchType);
}

// Rounds up and never goes below one minute: 61 seconds give 2, 60 give 1, and 0 or a negative
// value gives 1.
int minutesUp(int64_t s) { return int((std::max<int64_t>(s, 1) + 59) / 60); }

}  // namespace

// Seconds from a to b, negative when b is earlier. The days count only if both texts have a date:
// "03-14 23:59:50" to "03-15 00:00:10" gives 20, but the same times without dates give -86380.
std::optional<int32_t> secondsBetween(const QString& a, const QString& b) {
  const auto x = readMoment(a), y = readMoment(b);
  if (!x || !y) return std::nullopt;
  int32_t d = y->secondOfDay - x->secondOfDay;
  if (x->dayOfYear >= 0 && y->dayOfYear >= 0) d += (y->dayOfYear - x->dayOfYear) * 86'400;
  return d;
}

// Here e is the time since the start, negative before it. State 0 counts down to the start (e =
// -90 gives 90), state 1 to the end (duration 600 and e = 200 give 400). When the clock disagrees
// with the state, both show 3 seconds instead of a negative value. Other states give the distance
// to the next boundary, or the time since the end.
int32_t leftSeconds(uint8_t state, int64_t e, int32_t duration) {
  switch (state) {
    case 0:
      return e <= 0 ? int32_t(-e) : 3;
    case 1:
      return e < 0 || e > duration ? 3 : int32_t(duration - e);
    default:
      if (e < 0) return int32_t(-e);
      return e <= duration ? int32_t(duration - e) : int32_t(e - duration);
  }
}

// Takes the server's seconds as the new base. Equal SyncTick and RefreshTick tell refreshLeftTime
// that the time is fresh, so its next call updates at once instead of waiting out a full second.
void TablePanels::MsgDecode_ServerTime(const NetPacket& f) {
  if (!m_.DownloadFlg && !m_.MatchOpenFlg) return;
  m_.ServerTime = match::u32At(f, 16);
  const uint32_t now = tick();
  m_.TimeReqTick = 0;
  m_.SyncTick = now;
  m_.RefreshTick = now;
}

void TablePanels::refreshLeftTime() {
  if (!m_.MatchShowFlg || m_.ServerTime == 0 || m_.SyncTick == 0 || !c_.game.ReconnectFlag) return;
  const uint32_t now = tick();
  // Unsigned differences stay right across the wrap of the millisecond counter.
  const uint32_t sinceRefresh = now - m_.RefreshTick;
  if (m_.RefreshTick != m_.SyncTick && sinceRefresh < 1000) return;
  // Whole seconds only: after 1400 ms the clock gains 1 and the other 400 ms are dropped, because
  // RefreshTick moves to now. The next server time message replaces the sum.
  m_.ServerTime += sinceRefresh / 1000;
  const QDateTime at = QDateTime::fromSecsSinceEpoch(m_.ServerTime, Qt::UTC);
  fitToText(p_.LblServerTime, at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
  const QString nowText = momentText(m_.ServerTime, m_.G_MatchType);
  m_.RefreshTick = now;

  // The stamp runs out whether or not a list arrived, so the button's waiting look also spaces out
  // the requests.
  if (m_.SortReqTime != 0 && now - m_.SortReqTime >= kSortRequestMs) {
    m_.SortReqTime = 0;
    if (f_.Pic_sortDetail.visible() && p_.ImgRefresh.visible() && !p_.ImgRefresh.enabled()) {
      p_.ImgRefresh.setTag(QStringLiteral("0"));
      c_.LoadResPic(p_.ImgRefresh, 552);
      p_.ImgRefresh.setEnabled(true);
    }
  }
  // A clock request left unanswered for a minute is taken as lost, so the next one may go.
  if (m_.TimeReqTick != 0 && now - m_.TimeReqTick >= kClockRequestLostMs) m_.TimeReqTick = 0;

  // Signs up for matches starting within the next AutoSignSeconds. With 300, a match 120 seconds
  // away is asked for, while one 400 seconds away or already due is not. CReqTime keeps a match
  // from being asked for twice.
  if (m_.AutoSignSeconds > 0) {
    const int count = m_.CurMatchNum();
    for (int i = 1; i <= count; ++i) {
      MatchInstance& in = m_.CurMatch[std::size_t(i)];
      if (in.CSignFlg != 0 || in.CMstate != 0 || in.CReqTime != 0 || in.StratTime.isEmpty())
        continue;
      const auto s = secondsBetween(nowText, in.StratTime);
      // Marked as asked only when the request went into the send ring; else the next
      // refresh asks again.
      if (s && *s > 0 && *s <= m_.AutoSignSeconds && match_.SendSignUp(in)) in.CReqTime = now;
    }
  }

  const int rows = m_.CurMatchShowNum();
  for (int i = 1; i <= rows; ++i) {
    MatchInstance& row = m_.CurMatchShow[std::size_t(i)];
    if (row.StratTime.isEmpty() || row.CLastFlg) continue;
    // Argument order matters: from start to now, the sign leftSeconds expects. The sign-up above
    // measures the other way round.
    const auto e = secondsBetween(row.StratTime, nowText);
    if (!e) continue;
    row.CLeftTime = leftSeconds(row.CMstate, *e, row.CDuration);
    // The labels on the table belong to matches the player has signed up for; other rows only get
    // their CLeftTime updated.
    if (row.CSignFlg != 1) continue;
    if (row.CMstate == 1) {
      setText(f_.lbl_matchtime, QString(), false);
      f_.lbl_matchinfo[0].setCaption(StrDuration(row.CLeftTime));
      f_.lbl_matchinfo[1].setCaption(QString::number(row.CSignNum));
    } else if (row.CMstate == 0) {
      f_.lbl_matchtime.show();
      f_.lbl_matchinfo[0].setCaption(QString());
      f_.lbl_matchinfo[1].setCaption(QString::number(row.CSignNum));
    }
  }

  if (f_.ImgShowMatch.enabled()) setTicker(nowText);
  // The open ranking panel takes precedence, so the list's countdowns pause while it is shown.
  if (f_.Pic_sortDetail.visible()) return rankingCountdown(nowText);
  if (f_.Pic_matchDetail.visible() && match::leadingNumber(f_.Pic_matchDetail.tag()) >= 1)
    listCountdowns(nowText, now);
}

// Picks the lines for the match button, a running match with the player in it first, then a
// sign-up, then the general offer, and shows them one after another.
void TablePanels::setTicker(const QString& nowText) {
  QStringList lines;
  const QString title = QStringLiteral("Zarquen麻将..");
  const MatchInstance* running = nullptr;
  const MatchInstance* signedUp = nullptr;
  for (int k = 1; k <= m_.CurMatchNum(); ++k) {
    const MatchInstance& in = m_.CurMatch[std::size_t(k)];
    if (!running && in.CSignFlg == 1 && in.CMstate == 1) running = &in;
    if (!signedUp && in.CSignFlg == 1) signedUp = &in;
  }
  if (running) {
    const int64_t e = secondsBetween(running->StratTime, nowText).value_or(0);
    // With a duration of 3600 and 1000 seconds gone, 2600 remain and the text says 44 minutes.
    lines = {title, match::numberText(running->CScore) + QStringLiteral("积分"),
             running->CPlace == 0
                 ? QStringLiteral("无排名")
                 : QStringLiteral("第") + QString::number(running->CPlace) + QStringLiteral("名"),
             QStringLiteral("剩") + QString::number(minutesUp(running->CDuration - e)) +
                 QStringLiteral("分结束"),
             QStringLiteral("点击查看排名")};
  } else if (signedUp) {
    const int64_t s = secondsBetween(nowText, signedUp->StratTime).value_or(0);
    lines = {title, QString::number(signedUp->CSignNum) + QStringLiteral("人已报名"),
             QStringLiteral("剩") + QString::number(minutesUp(s)) + QStringLiteral("分开始"),
             QStringLiteral("点击查看详细")};
  } else if (m_.TickerLines.size() != 3) {
    // The prize text (column 1) of the first match's first place (row 0).
    QString prize = QStringLiteral("奖励丰富");
    const PrizeTable* first = m_.AllMatchNum() >= 1 ? &m_.AllMatch[1].MPrizeTab : nullptr;
    if (first && !first->empty() && !(*first)[0][1].trimmed().isEmpty())
      prize = QStringLiteral(" ") + (*first)[0][1].left(7) + QStringLiteral("...");
    lines = {title, prize, QStringLiteral("点击报名")};
  } else {
    // Three lines mean the offer is already in place, so it is kept rather than rebuilt each
    // second.
    lines = m_.TickerLines;
  }
  // The line count tells the kinds apart: 5 for a running match, 4 for a sign-up, 3 for the offer.
  // A change of kind restarts at the first line and shows it without waiting for the step time.
  const bool rebuilt = lines.size() != m_.TickerLines.size();
  m_.TickerLines = lines;
  if (rebuilt) f_.ImgShowMatch.setTag(QStringLiteral("0"));
  const auto now = static_cast<uint32_t>(tick());
  if (!rebuilt && now - uint32_t(m_.TickerIndex) < kTickerStepMs) return;
  m_.TickerIndex = int32_t(now);
  const int count = int(m_.TickerLines.size());
  if (count < 3) return;
  // The index kept in the tag is taken modulo the lines, so a stale one cannot overrun them.
  int k = int(std::lround(match::leadingNumber(f_.ImgShowMatch.tag()))) % count;
  if (k < 0) k += count;
  f_.ImgShowMatch.setCaption(m_.TickerLines[k]);
  // The tag holds the line to show next, so with 5 lines index 4 is followed by 0.
  f_.ImgShowMatch.setTag(QString::number((k + 1) % count));
}

void TablePanels::rankingCountdown(const QString& nowText) {
  MatchInstance* in = rankingInstance();
  if (!in) return;
  Control& note = p_.LblSortInfo[3];
  if (!in->LEndedTime.isEmpty() && in->StratTime.isEmpty() && in->CLastFlg)
    return setText(note, QString(), false);
  if (in->StratTime.isEmpty() || in->CMstate != 1) return;
  const auto e = secondsBetween(in->StratTime, nowText);
  // Outside the match's duration the note is hidden; inside it, at least one second is shown.
  if (!e || *e < 0 || *e > in->CDuration) return setText(note, QString(), false);
  in->CLeftTime = std::max<int32_t>(in->CDuration - *e, 1);
  note.setCaption(QStringLiteral("还有") + TimeNumToStr(in->CLeftTime, false, m_.G_MatchType));
  if (!note.visible()) note.show();
}

void TablePanels::listCountdowns(const QString& nowText, uint32_t now) {
  const int page = int(std::lrint(match::leadingNumber(f_.Pic_matchDetail.tag())));
  // The tag carries the page number, five matches to a page: page 2 starts at match 6.
  const int first = (page - 1) * 5 + 1;
  const int rows = m_.CurMatchShowNum();
  if (first > rows) return;
  for (int j = 0; j < 5 && first + j <= rows; ++j) {
    MatchInstance& row = m_.CurMatchShow[std::size_t(first + j)];
    const auto e = secondsBetween(row.StratTime, nowText);
    if (!p_.ImgMatch[j].visible() || row.StratTime.isEmpty() || !e) {
      // Comparing first avoids rewriting an ended row every second.
      if (p_.LblMathLeft[j].caption() != QStringLiteral("已结束")) {
        p_.LblMathLeft[j].setCaption(QStringLiteral("已结束"));
        fitToText(p_.LblMathNum[j], QString());
      }
      continue;
    }
    if (row.CLastFlg) {
      p_.LblMathLeft[j].setCaption(QStringLiteral("已结束"));
      fitToText(p_.LblMathNum[j], QString());
      continue;
    }
    row.CLeftTime = leftSeconds(row.CMstate, *e, row.CDuration);
    const QString left = TimeNumToStr(row.CLeftTime, false, m_.G_MatchType);
    if (row.CMstate == 0 || row.CMstate == 1) {
      p_.LblMathLeft[j].setCaption(
          (row.CMstate == 1 ? QStringLiteral("距离结束时间：") : QStringLiteral("距离开赛时间：")) +
          left);
      fitToText(p_.LblMathNum[j], QString::number(row.CSignNum) + QStringLiteral("人已报名"));
    } else {
      p_.LblMathLeft[j].setCaption(QString());
      fitToText(p_.LblMathNum[j], QString());
    }
    const MatchInfo* info = infoOf(row);
    // The large countdown follows the match in the detail area, which is recognised by the name
    // and start time on its labels.
    if (info && row.CMstate == 1 &&
        p_.LblShowName.caption() == QStringLiteral("Zarquen麻将") + info->MName &&
        p_.LblShowInfo[0].caption() == row.StratTime) {
      Control& big = p_.LblShowLeftTime;
      if (!big.visible()) big.show();
      if (big.fontSize() != 18) {
        big.setFontSize(18);
        big.setForeColor(Qt::white);
      }
      big.setCaption(QStringLiteral("剩余时间：") + left);
    }
  }
  // Asks for the server time again once the last one is over three minutes old, unless a request
  // is still pending.
  if (now - m_.SyncTick > kResyncMs && m_.TimeReqTick == 0) match_.SendGetServerTime();
}

}  // namespace zq
