// Message 80: the configuration file the server names, its check against the server's digest,
// and its download.
#include <QDir>
#include <QFileInfo>

#include "common/md5.h"
#include "core/client.h"
#include "match/match.h"
#include "match/match_text.h"
#include "platform/files.h"
#include "platform/http_get.h"

namespace zq {

namespace {

constexpr int kPicListOpen = 564;

// The end of the address text that starts at byte 48: the byte after its last character.
int addressEnd(const NetPacket& f) {
  int i = 48;
  while (i <= 255 && f[std::size_t(i)] != 0) i += f[std::size_t(i)] >= 0x80 ? 2 : 1;
  return i;
}

}  // namespace

void Match::switchOffForMessage80() {
  c_.match.MatchOpenFlg = false;
  hideMatchButtons();
}

void Match::msg80(const NetPacket& f) {
  MatchData& m = c_.match;
  m.MySignFlg = false;
  m.CurMatch.assign(1, MatchInstance{});
  m.MatchDownUrl = match::textAt(f, 48);
  const int k = addressEnd(f);
  if (k + 7 < kFrameSize && f[std::size_t(k)] == 0) {
    const uint32_t base = match::u32At(f, k + 4);
    m.roombase = base == 0 ? 200.0 : double(base);
  }
  m.MatchDownUrl = m.MatchDownUrl.trimmed();
  if (m.MatchDownUrl.isEmpty()) {
    switchOffForMessage80();
    return;
  }
  m.Md5_Server = match::textAt(f, 16, 47).trimmed();
  if (m.Md5_Server.isEmpty()) {
    switchOffForMessage80();
    return;
  }
  if (!GetMatchFileName()) return;
  supersedeDownload();
  if (checkMd5()) {
    panels_->initMatchUI();
    if (GetAllMatch()) {
      m.MatchOpenFlg = true;
      m.MatchLoadFlg = true;
    } else {
      m.MatchOpenFlg = false;
      m.MatchShowFlg = false;
    }
    return;
  }
  m.DownloadFlg = true;
  const uint64_t request = ++downloadRequest_;
  std::weak_ptr<bool> alive = alive_;
  c_.platform.http->get(m.MatchDownUrl, kMaxConfigBytes,
                        [this, alive, request](const HttpReply& r) {
                          // A later message 80 supersedes this transfer; a reply after the model is
                          // gone is dropped.
                          if (alive.expired() || request != downloadRequest_) return;
                          downloadDone(r);
                        });
}

bool Match::GetMatchFileName() {
  MatchData& m = c_.match;
  if (m.Md5_Server.isEmpty() || m.MatchDownUrl.isEmpty()) {
    m.MatchOpenFlg = false;
    m.MatchFileName.clear();
    m.MatchShowFlg = false;
    return false;
  }
  m.MatchFileName = m.MatchDownUrl.section(QLatin1Char('/'), -1).trimmed();
  // A name that is not one plain file name (empty, a path, a hidden or device name) fails as
  // a file with the wrong digest does, and what an earlier message 80 started goes with it.
  if (matchFilePath().isEmpty()) {
    supersedeDownload();
    m.MatchFileName.clear();
    m.MatchOpenFlg = false;
    m.MatchShowFlg = false;
    return false;
  }
  return true;
}

void Match::supersedeDownload() {
  ++downloadRequest_;
  c_.match.DownloadFlg = false;
}

bool Match::checkMd5() {
  MatchData& m = c_.match;
  const QString path = matchFilePath();
  if (m.Md5_Server.isEmpty() || path.isEmpty() || !c_.platform.files.exists(path) ||
      !QFileInfo(path).isFile()) {
    m.MatchShowFlg = false;
    return false;
  }
  return md5File(path).compare(m.Md5_Server, Qt::CaseInsensitive) == 0;
}

void Match::downloadDone(const HttpReply& r) {
  MatchData& m = c_.match;
  auto fail = [&m](bool open) {
    m.DownloadFlg = false;
    m.MatchShowFlg = false;
    if (open) m.MatchOpenFlg = false;
  };
  if (r.status == 404) return fail(true);
  // No response at all (no connection, time limit, body too long): the transfer's error
  // state, which leaves every flag as it is.
  if (!r.ok && r.status == 0) return;
  // A response that is not the file replaces nothing; it fails as a wrong digest would.
  if (!r.ok) return fail(true);
  if (m.AppClosing) return fail(true);
  // The body is checked before it goes anywhere: one that is not the file the server named
  // leaves the stored file as it was.
  if (md5Bytes(int32_t(r.body.size()), r.body).compare(m.Md5_Server, Qt::CaseInsensitive) != 0)
    return fail(true);
  const QString path = matchFilePath();
  if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).path()) ||
      !c_.platform.files.replaceAtomically(path, r.body))
    return fail(false);
  panels_->initMatchUI();
  if (!GetAllMatch()) return fail(true);
  m.MatchOpenFlg = true;
  m.MatchLoadFlg = true;
  m.DownloadFlg = false;
  if (m.MySignFlg) showListAfterLoad();
}

void Match::showMatchButton() {
  MainFormModel& f = c_.MainForm;
  c_.match.MatchShowFlg = true;
  f.ImgShowMatch.show();
  f.ImgShowMatch.setEnabled(true);
  f.ImgShowMatch.bringToFront();
  f.ImgOpenMatchBtn.setTag(QStringLiteral("0"));
  f.ImgOpenMatchBtn.show();
  f.ImgOpenMatchBtn.setEnabled(true);
  f.ImgOpenMatchBtn.bringToFront();
  c_.LoadResPic(f.ImgOpenMatchBtn, kPicListOpen);
}

void Match::showListAfterLoad() {
  MatchData& m = c_.match;
  MainFormModel& f = c_.MainForm;
  splitMatchInfo();
  int16_t page = 1;
  if (!InitCurMatchShow(page)) {
    m.DownloadFlg = false;
    m.MatchOpenFlg = false;
    m.MatchShowFlg = false;
    return;
  }
  showMatchButton();
  for (int k = 1; k <= m.CurMatchNum(); ++k) {
    const MatchInstance& in = m.CurMatch[std::size_t(k)];
    if (in.StratTime.isEmpty() || in.CMstate != 1 || in.CSignFlg != 1) continue;
    f.ImgShowSort.show();
    f.ImgShowSort.setEnabled(true);
    f.ImgShowSort.bringToFront();
    m.ListSortTag = in.CId;
  }
  panels_->ShowMatchDetail(panels_->firstRowOfPage());
}

}  // namespace zq
