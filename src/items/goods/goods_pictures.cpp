/*
 * Downloads the queued goods pictures one at a time, driven by a timer. A tick with the idle mark
 * takes the next queue entry and fetches it; the reply is stored in the picture folder and
 * GoodsPicMark becomes the goods id. The next tick loads that file into the goods, redraws and
 * goes on with the queue. GoodsPicMark thus passes work between ticks and replies, and the timer
 * stops when GoodsPicNum reaches 0.
 */
#include "items/goods/goods_pictures.h"

#include <QtDebug>

#include "core/client.h"
#include "items/goods/goods_catalogue.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/timer.h"

namespace zq {

namespace {
constexpr int kTickMs = 50;
}

GoodsPictures::GoodsPictures(Client& c, std::function<void()> redraw)
    : c_(c), redraw_(std::move(redraw)), timer_(c.platform.timers.create("FrmGoods.Timer1")) {
  timer_->onTimeout = [this] { Timer1_Timer(); };
}

GoodsPictures::~GoodsPictures() { *alive_ = false; }

void GoodsPictures::start() { timer_->start(kTickMs); }

void GoodsPictures::stop() {
  timer_->stop();
  ++serial_;  // the transfer running, if any, is cancelled
}

bool GoodsPictures::running() const { return timer_->isActive(); }

bool GoodsPictures::nextGoodsPic() {
  ItemsData& d = c_.items;
  if (d.GoodsPicNum == 0) return false;
  d.GoodsPicMark = kGoodsPicIdle;
  d.CurGoodsPic = GoodsPicItem{};
  for (size_t p = 1; p < d.GoodsPicQueue.size(); ++p) {
    const GoodsPicItem& item = d.GoodsPicQueue[p];
    if (item.PFileId.isEmpty() || item.PState != 0 || item.PExt.isEmpty()) continue;
    d.CurGoodsPic = item;
    d.CurGoodsPic.PFlag = 0;
    // In the copy PIndex changes meaning: queuePicture stored the goods index, here it becomes the
    // queue position that endEntry needs.
    d.CurGoodsPic.PIndex = static_cast<int16_t>(p);
    d.CurGoodsPic.PStartTime = c_.platform.clock.monotonicMs();
    return true;
  }
  // No entry is left to fetch; the zero count makes the next tick stop the timer.
  d.GoodsPicNum = 0;
  return false;
}

void GoodsPictures::Timer1_Timer() {
  ItemsData& d = c_.items;
  if (c_.match.AppClosing) {
    timer_->stop();
    return;
  }
  int32_t m = d.GoodsPicMark;
  // A positive mark is the id of goods whose picture was just stored, so the file is read back
  // from disk.
  if (m > 0) {
    if (const int16_t k = d.goodsIndexOf(m); k > 0) {
      GoodsInfo& g = d.AllGoods[size_t(k)];
      if (!g.GPicId.isEmpty()) {
        if (const auto bytes = c_.platform.files.readAll(d.GoodsPicDir + g.GPicId + g.GPicExt)) {
          const QImage picture = decodeGoodsPicture(*bytes);
          if (!picture.isNull()) {
            g.GPicture = picture;
            g.GHasPic = true;
          }
        }
      }
      if (redraw_) redraw_();
    }
    // Back to idle even if the file could not be loaded, so the same tick can start the next
    // download.
    d.GoodsPicMark = m = kGoodsPicIdle;
  }
  if (d.GoodsPicNum < 1 || m != kGoodsPicIdle) {
    if (d.GoodsPicNum == 0) timer_->stop();
    return;
  }
  if (nextGoodsPic()) fetch();
}

void GoodsPictures::fetch() {
  ItemsData& d = c_.items;
  // Set before the request, so a reply delivered inside get would not have its mark overwritten.
  d.GoodsPicMark = kGoodsPicRunning;
  const int serial = ++serial_;
  // The reply may come after this object is gone; the weak pointer then fails to lock and this is
  // not touched.
  std::weak_ptr<bool> alive = alive_;
  c_.platform.http->get(d.CurGoodsPic.PUrl, kMaxPictureBytes,
                        [this, alive, serial](const HttpReply& reply) {
                          if (alive.lock()) onReply(serial, reply);
                        });
}

void GoodsPictures::onReply(int serial, const HttpReply& reply) {
  // A reply from a request since cancelled or replaced carries an older serial and is dropped.
  if (serial != serial_) return;
  ItemsData& d = c_.items;
  if (c_.match.AppClosing) {
    initGoodsPic(d, c_.platform.files);
    return;
  }
  // Copied because endEntry blanks CurGoodsPic, while the mark below still needs the goods id.
  const GoodsPicItem current = d.CurGoodsPic;
  const bool stored = reply.ok && store(reply);
  if (!stored)
    qWarning("goods: picture %s not stored: %s", qPrintable(current.PUrl),
             qPrintable(reply.ok ? QStringLiteral("not a picture, or not written") : reply.error));
  endEntry();
  // The mark holds a goods id only when it cannot be mistaken for the idle or running mark.
  d.GoodsPicMark = stored && current.PGoodsId > 0 ? current.PGoodsId : kGoodsPicIdle;
}

// Only a picture is kept: an error page or a broken body never lands in the picture folder.
bool GoodsPictures::store(const HttpReply& reply) {
  const ItemsData& d = c_.items;
  if (decodeGoodsPicture(reply.body).isNull()) return false;
  const QString name = safePictureName(d.CurGoodsPic.PFileId);
  // A name that the cleaning would alter is refused, not stored under another name: "a/b" becomes
  // "b" and fails here.
  if (name.isEmpty() || name != d.CurGoodsPic.PFileId) return false;
  return c_.platform.files.replaceAtomically(d.GoodsPicDir + name + d.CurGoodsPic.PExt, reply.body);
}

void GoodsPictures::endEntry() {
  ItemsData& d = c_.items;
  const auto p = size_t(d.CurGoodsPic.PIndex);
  // Set after success and failure alike, so a failed picture is not tried again until the queue is
  // rebuilt.
  if (p >= 1 && p < d.GoodsPicQueue.size()) d.GoodsPicQueue[p].PState = -1;
  d.CurGoodsPic = GoodsPicItem{};
}

}  // namespace zq
