// Any bytes as the goods catalogue iteminfo.xml, read as the start-up reads it (initGoodsPic,
// then GetAllGoods, which the items service's start-up step calls) from a goods folder set up
// the same way for every input: the catalogue in site0/, and a picture folder holding one
// picture, the first sample goods' g3.gif, so that a catalogue naming it loads it and the
// others queue their downloads.
//
// Besides what the sanitizers catch, what the catalogue leaves must be safe for its readers
// (the goods window, the shop, the picture scheduler): entry 0 of each table empty, the
// counts the sizes of the tables, every queued download pointing at its goods, and every
// picture file name one plain name inside the picture folder.
#include <QDir>
#include <QTemporaryDir>
#include <QtGlobal>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "common/text_helpers.h"
#include "controls/gif/gif_writer.h"
#include "core/items_data.h"
#include "items/goods/goods_catalogue.h"
#include "platform/files.h"

namespace {

using namespace zq;

void check(bool holds) {
  if (!holds) std::abort();
}

QByteArray smallGif() {
  gif::Palette palette;
  palette.colors[1] = 0xc08040;
  palette.count = 2;
  const std::vector<uint8_t> indices = {0, 1, 1, 0};
  const std::vector<uint8_t> bytes = gif::frameToGif(2, 2, indices, palette, std::nullopt);
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

struct GoodsFolder {
  QTemporaryDir dir;
  DiskFiles files{dir.path()};
};

GoodsFolder& folder() {
  // Lives as long as the process: libFuzzer ends it with exit().
  static GoodsFolder* f = [] {
    auto* made = new GoodsFolder;
    check(made->dir.isValid() && QDir(made->dir.path()).mkpath(QStringLiteral("goods/site0")) &&
          QDir(made->dir.path()).mkpath(QStringLiteral("goods/res")));
    check(made->files.write(QStringLiteral("goods/res/g3.gif"), smallGif()));
    return made;
  }();
  return *f;
}

void checkTables(const ItemsData& d) {
  check(!d.AllGoods.empty() && d.AllGoods.size() <= 32768);
  check(d.AllGoods[0].GId == 0 && d.AllGoods[0].GName.isEmpty());
  check(!d.GoodsQualities.empty() && d.GoodsQualities[0].QId == 0);
  check(!d.GoodsPicQueue.empty() && d.GoodsPicNum == qsizetype(d.GoodsPicQueue.size()) - 1);
  check(d.GoodsPicQueue[0].PUrl.isEmpty());
  for (size_t k = 1; k < d.AllGoods.size(); ++k) {
    const GoodsInfo& g = d.AllGoods[k];
    check(g.GPicId.isEmpty() || isSafeBaseName(g.GPicId));
    check(g.GHasPic == !g.GPicture.isNull());
  }
  for (size_t k = 1; k < d.GoodsPicQueue.size(); ++k) {
    const GoodsPicItem& p = d.GoodsPicQueue[k];
    check(p.PIndex >= 1 && size_t(p.PIndex) < d.AllGoods.size());
    const GoodsInfo& g = d.AllGoods[size_t(p.PIndex)];
    check(p.PGoodsId == g.GId && p.PFileId == g.GPicId && !g.GHasPic);
  }
}

void dropMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The reader logs every entry it skips; at the fuzzer's pace that is only noise.
  qInstallMessageHandler(dropMessages);
  folder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GoodsFolder& f = folder();
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  check(f.files.write(QStringLiteral("goods/site0/iteminfo.xml"), bytes));
  ItemsData d;
  d.GoodsBaseDir = QStringLiteral("goods");
  d.GoodsSiteId = QStringLiteral("0");
  initGoodsPic(d, f.files);
  GetAllGoods(d, f.files);
  checkTables(d);
  return 0;
}
