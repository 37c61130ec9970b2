// The picture id tables, the loader over in-memory resources and ShowPai on real labels.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QMap>
#include <memory>
#include <vector>

#include "common/picture_ids.h"
#include "common/picture_loader.h"
#include "common/tiles.h"
#include "core/control.h"
#include "platform/resources.h"

namespace zq {
namespace {

TEST(PicIDTables, RulesOfEachTable) {
  PicIDTables t;
  InitPicID(t, 1.0);
  EXPECT_EQ(t.AnNiuPicID[0], 101);
  EXPECT_EQ(t.AnNiuPicID[2], 103);
  EXPECT_EQ(t.AnNiuPicID[19], 120);
  EXPECT_EQ(t.LogoPicID[2], 125);
  EXPECT_EQ(t.ZhiNanPicID[3], 129);
  EXPECT_EQ(t.BtnPicID[10], 140);
  EXPECT_EQ(t.BtnPicID[11], 690);
  EXPECT_EQ(t.OperPicID[17], 158);
  EXPECT_EQ(t.DicePicID[15], 176);
  EXPECT_EQ(t.WordPicID[7], 190);
  EXPECT_EQ(t.TouPicID[9], 200);
  EXPECT_EQ(t.TouPicID[10], 401);
  EXPECT_EQ(t.TouPicID[19], 410);
  EXPECT_EQ(t.PaiPicID[0], 201);
  EXPECT_EQ(t.PaiPicID[179], 380);
  EXPECT_EQ(t.SeziPicID[5], 605);
  EXPECT_EQ(t.BubblePicID[2][7], 967);
  EXPECT_EQ(t.BubblePicID[0][0], 940);
  EXPECT_EQ(t.BubblePicID[3][8], 978);
  // The tile 0x45 (characters 5) in view 2.
  EXPECT_EQ(t.PaiPicID[PaiPic(2, 0x45)], 295);
}

TEST(PicIDTables, SmallScreenCommandBar) {
  PicIDTables t;
  InitPicID(t, 0.78125);
  EXPECT_EQ(t.AnNiuPicID[0], 101);
  EXPECT_EQ(t.AnNiuPicID[1], 102);
  EXPECT_EQ(t.AnNiuPicID[2], 381);
  EXPECT_EQ(t.AnNiuPicID[19], 398);
}

// Resources held in a map, each picture a PNG of a given size; counts the reads.
class MapResources final : public Resources {
 public:
  std::optional<QByteArray> read(const QString& type, const QString& name) const override {
    ++reads;
    auto it = items.find(type + "/" + name);
    if (it == items.end()) return std::nullopt;
    return *it;
  }
  using Resources::read;
  void addPicture(const QString& type, int id, QSize size, const char* format = "PNG") {
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, format);
    items[type + "/" + QString::number(id)] = bytes;
  }
  QMap<QString, QByteArray> items;
  mutable int reads = 0;
};

TEST(ResourcePictures, LoadsOnTheControlAndRecordsItsId) {
  MapResources res;
  res.addPicture("GIF", 105, {55, 31});
  res.addPicture("GIF", 501, {93, 29}, "JPEG");
  ResourcePictures pictures(res);
  ZOrder order;
  Control label(order, ControlKind::Picture);
  EXPECT_TRUE(pictures.LoadResPic(105, "GIF", label));
  EXPECT_EQ(label.image().size(), QSize(55, 31));
  EXPECT_EQ(label.place().size(), QSizeF(55, 31)) << "a picture that does not stretch sizes it";
  EXPECT_EQ(label.picture(), 105);
  // A JPEG under the GIF type is recognised by its content.
  EXPECT_TRUE(pictures.LoadResPic(501, "GIF", label));
  EXPECT_EQ(label.image().size(), QSize(93, 29));
  EXPECT_EQ(label.picture(), 501);
  EXPECT_EQ(pictures.GetResPic(105, "GIF").size(), QSize(55, 31));
}

TEST(ResourcePictures, FailuresLeaveThePictureShown) {
  MapResources res;
  res.addPicture("GIF", 105, {55, 31});
  res.items["GIF/106"] = QByteArray("GIF89a not really");
  // A whole header over cut pixel data: its size can be read, its pixels cannot.
  res.addPicture("GIF", 107, {64, 64});
  res.items["GIF/107"].chop(20);
  ASSERT_FALSE(Picture::fromEncoded(res.items["GIF/107"]).isNull());
  ResourcePictures pictures(res);
  ZOrder order;
  Control label(order, ControlKind::Picture);
  ASSERT_TRUE(pictures.LoadResPic(105, "GIF", label));
  EXPECT_FALSE(pictures.LoadResPic(999, "GIF", label));     // no such resource
  EXPECT_FALSE(pictures.LoadResPic(106, "GIF", label));     // does not decode
  EXPECT_FALSE(pictures.LoadResPic(107, "GIF", label));     // header only
  EXPECT_FALSE(pictures.LoadResPic(107, "GIF", label));     // the same, known to fail
  EXPECT_FALSE(pictures.LoadResPic(105, "CUSTOM", label));  // other type
  EXPECT_EQ(label.picture(), 105);
  EXPECT_EQ(label.image().size(), QSize(55, 31));
  EXPECT_TRUE(pictures.GetResPic(999, "GIF").isNull());
}

TEST(ResourcePictures, DecodesEachPictureOnce) {
  MapResources res;
  res.addPicture("GIF", 201, {36, 50});
  ResourcePictures pictures(res);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(pictures.GetResPic(201, "GIF").isNull());
  EXPECT_EQ(res.reads, 1);
}

TEST(ResourcePictures, QtResourcesRefuseNamesThatLeaveTheirFolder) {
  QtResources res;
  const char* names[] = {"../GIF/101", "", ".", "..", "a/b", "x y"};
  for (const char* n : names) EXPECT_FALSE(res.read("GIF", QString::fromUtf8(n))) << n;
  EXPECT_FALSE(res.read("..", 101));
}

// One picture per tile picture index; ShowPai puts the id of pic on image ind.
struct TileTable {
  TileTable() {
    InitPicID(ids, 1.0);
    for (int pic = 0; pic < kPaiPicCount; ++pic) res.addPicture("GIF", 201 + pic, {8, 8});
  }
  MapResources res;
  ResourcePictures pictures{res};
  PicIDTables ids;
  ZOrder order;
  ControlArray<kTileCount> images{order, ControlKind::Picture};
};

TEST(ShowPai, ShowsTheTilePictureAndTheImage) {
  TileTable t;
  ShowPai(t.pictures, t.ids, t.images, 7, PaiPic(2, 0x45));
  EXPECT_EQ(t.images[7].picture(), 295);
  EXPECT_TRUE(t.images[7].visible());
  ShowPai(t.pictures, t.ids, t.images, 135, 179);
  EXPECT_EQ(t.images[135].picture(), 380);
}

TEST(ShowPai, IndexesOutOfRangeChangeNothing) {
  TileTable t;
  for (Control& c : t.images) c.hide();
  struct Case {
    int ind, pic;
  } cases[] = {{136, 0}, {0, 180}, {-1, 0}, {0, -1}, {1000, 5}, {5, 32767}};
  for (auto c : cases) ShowPai(t.pictures, t.ids, t.images, c.ind, c.pic);
  for (const Control& c : t.images) {
    EXPECT_EQ(c.picture(), 0);
    EXPECT_FALSE(c.visible());
  }
  // Fewer images than tiles: the missing ones are not touched either.
  ShowPai(t.pictures, t.ids, std::span(t.images.begin(), 3), 3, 0);
  EXPECT_EQ(t.images[3].picture(), 0);
}

}  // namespace
}  // namespace zq
