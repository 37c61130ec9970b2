// The match table mode: the table's match type, the layout it chooses, and the standings of
// the table's players (message 47).
#include "core/client.h"
#include "match/match.h"
#include "match/match_text.h"

namespace zq {

namespace {
constexpr int kPicMatchTable = 777;
}

int16_t Match::GetMatchTypeById(int32_t id) {
  const MatchData& m = c_.match;
  if (m.AllMatchNum() < 1) return 1;
  const int k = GetMatchInfoIndex(id);
  return k == 0 ? int16_t(1) : m.AllMatch[std::size_t(k)].MType;
}

void Match::ShowMainFormByMatchType() {
  MainFormModel& f = c_.MainForm;
  if (c_.match.G_MatchType <= 1) {
    f.Pic_prize.show();
    f.pic_matchinfo.hide();
    for (int i = 0; i < 4; ++i) {
      f.lbl_score[std::size_t(i)].hide();
      f.lbl_sort[std::size_t(i)].hide();
      f.Cash[std::size_t(i)].show();
      f.Level[std::size_t(i)].show();
    }
    f.lbl_matchtime.setCaption(QString());
    f.lbl_matchtime.hide();
    return;
  }
  c_.LoadResPic(f.Pic1, kPicMatchTable);
  f.Pic_prize.hide();
  f.pic_matchinfo.move(105, 654);
  f.pic_matchinfo.show();
  for (int i = 0; i < 4; ++i) {
    f.lbl_score[std::size_t(i)].show();
    f.lbl_sort[std::size_t(i)].show();
    f.Cash[std::size_t(i)].hide();
    f.Level[std::size_t(i)].hide();
  }
}

// Each seated player's standing, found by name among the records of the last message 47, in
// that seat's score and place labels; a seat with no record keeps what its labels showed.
void Match::showTableMatchInfo() {
  MainFormModel& f = c_.MainForm;
  for (std::size_t st = 0; st < 4; ++st) {
    const QString& name = c_.game.Detail[st].username;
    if (name.isEmpty()) continue;
    for (const TableMatchRec& rec : c_.match.TableMatchInfo) {
      if (rec.username != name) continue;
      f.lbl_score[st].setCaption(QString::number(rec.match_score));
      f.lbl_sort[st].setCaption(QString::number(rec.match_sort));
      break;
    }
  }
}

void Match::MsgDecode_47(const NetPacket& f) {
  if (f[kFrameCmd] != 47 || !matchFrameValid(f)) return;
  if (c_.match.G_MatchType >= 2 && setKeepAlive) setKeepAlive(false);
  const int32_t count = readLe32(f, 16);
  const int n = readLe32(f, 24);
  for (int k = 0; k < n; ++k) {
    const int o = 28 + 28 * k;
    TableMatchRec& rec = c_.match.TableMatchInfo[std::size_t(k)];
    rec.username = match::textAt(f, o, o + 15);
    rec.match_score = readLe32(f, o + 20);
    rec.match_sort = readLe32(f, o + 24);
  }
  c_.MainForm.lbl_matchinfo[2].setCaption(QString::number(count));
  showTableMatchInfo();
  GameData& g = c_.game;
  g.SeatMsgCount = 0;
  for (int j = 0; j < 4; ++j) {
    g.custom[std::size_t(j)].Seat = 0;
    g.PlayerName[std::size_t(j)].clear();
  }
}

}  // namespace zq
