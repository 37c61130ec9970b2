// Every picture of artgen's table, loaded the way the program loads it (compiled-in
// resources, LoadResPic / GetResPic), at the size the table gives.
#include <gtest/gtest.h>

#include <QFile>
#include <QFontDatabase>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <vector>

#include "art/art_resources.h"
#include "common/picture_ids.h"
#include "common/picture_loader.h"
#include "common/tiles.h"
#include "controls/gif/gif_reader.h"
#include "controls/gif/gif_render.h"
#include "core/control.h"
#include "platform/resources.h"

namespace zq {
namespace {

struct Row {
  QString type, name;
  QSize size;
  QString part, what;
};

std::vector<Row> artTable() {
  std::vector<Row> rows;
  QFile f(QStringLiteral(ZQ_ART_TABLE));
  if (!f.open(QIODevice::ReadOnly)) return rows;
  for (const QByteArray& line : f.readAll().split('\n')) {
    const QStringList c = QString::fromUtf8(line).split('\t');
    if (c.size() != 6) continue;
    rows.push_back({c[0], c[1], QSize(c[2].toInt(), c[3].toInt()), c[4], c[5]});
  }
  return rows;
}

class ArtTest : public ::testing::Test {
 protected:
  ArtTest() { initArtResources(); }
  QtResources resources;
  ResourcePictures pictures{resources};
};

TEST_F(ArtTest, TheChineseFontIsThere) {
  EXPECT_FALSE(QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty());
}

TEST_F(ArtTest, EveryPictureOfTheTableLoadsAtItsSize) {
  const std::vector<Row> rows = artTable();
  ASSERT_GT(rows.size(), 500u);
  Control label;
  for (const Row& r : rows) {
    SCOPED_TRACE((r.type + "/" + r.name + " " + r.what).toStdString());
    if (r.type == "DESIGN") {
      const auto bytes = resources.read(r.type, r.name);
      ASSERT_TRUE(bytes);
      EXPECT_EQ(QImage::fromData(*bytes).size(), r.size);
      continue;
    }
    const QImage picture = pictures.GetResPic(r.name.toInt(), r.type);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), r.size);
    if (r.type == "GIF") {
      ASSERT_TRUE(pictures.LoadResPic(r.name.toInt(), r.type, label));
      EXPECT_EQ(label.image().size(), r.size);
      EXPECT_EQ(label.picture(), r.name.toInt());
    }
  }
}

// The ids every piece names, in their runs (the id table of the resources): 508 GIF pictures.
TEST_F(ArtTest, EveryNamedIdIsInTheTable) {
  QSet<int> gif;
  for (const Row& r : artTable())
    if (r.type == "GIF") gif.insert(r.name.toInt());
  struct Run {
    int first, last;
  } runs[] = {{101, 120}, {123, 158}, {161, 176}, {183, 200}, {201, 380}, {381, 398}, {401, 410},
              {421, 424}, {445, 451}, {454, 455}, {501, 501}, {510, 515}, {520, 520}, {522, 530},
              {532, 533}, {535, 540}, {542, 544}, {550, 554}, {560, 571}, {579, 582}, {591, 596},
              {600, 605}, {640, 645}, {648, 654}, {656, 656}, {658, 658}, {660, 660}, {662, 662},
              {664, 664}, {666, 666}, {668, 685}, {690, 690}, {769, 770}, {772, 774}, {776, 777},
              {780, 780}, {782, 783}, {785, 786}, {830, 835}, {888, 907}, {910, 933}, {940, 948},
              {950, 958}, {960, 968}, {970, 978}};
  QSet<int> named;
  for (const Run& run : runs)
    for (int id = run.first; id <= run.last; ++id) named.insert(id);
  // 159, 160 lie inside the claim run's gap and are not named.
  named.remove(159);
  named.remove(160);
  EXPECT_EQ(named.size(), 508);
  for (int id : named) EXPECT_TRUE(gif.contains(id)) << id;
  for (int id : gif) EXPECT_TRUE(named.contains(id)) << "not named by any piece: " << id;
  for (int id : {801, 802, 803, 804, 805}) EXPECT_TRUE(resources.read("CUSTOM", id)) << id;
}

TEST_F(ArtTest, SpriteSheetsHaveTheirGrids) {
  struct Sheet {
    int id, w, h;
    bool palette;
  } sheets[] = {{801, 38, 530, false},
                {802, 603, 345, false},
                {803, 1400, 1400, true},
                {804, 22, 290, false},
                {805, 418, 83, false}};
  for (const Sheet& s : sheets) {
    const QImage sheet = pictures.GetResPic(s.id, "CUSTOM");
    EXPECT_EQ(sheet.size(), QSize(s.w, s.h)) << s.id;
    if (s.palette) {
      EXPECT_EQ(sheet.format(), QImage::Format_Indexed8) << s.id;
    }
  }
  // The JPEG under the GIF type.
  const auto jpeg = resources.read("GIF", 501);
  ASSERT_TRUE(jpeg);
  EXPECT_TRUE(jpeg->startsWith("\xFF\xD8"));
}

// Every tile in every view through ShowPai: the picture id by the PaiPic rule, at its size.
TEST_F(ArtTest, ShowPaiShowsEveryTileInAllFiveViews) {
  PicIDTables ids;
  InitPicID(ids, 1.0);
  std::vector<Control> images(kTileCount);
  const QSize faceSizes[5] = {{45, 60}, {48, 35}, {34, 40}, {48, 35}, {48, 78}};
  int shown = 0;
  for (int view = 0; view < 5; ++view)
    for (int suit : {0x10, 0x20, 0x40, 0x80})
      for (int face = 1; face <= (suit == 0x10 ? 7 : 9); ++face) {
        const int code = suit | face;
        const int ind = shown++ % kTileCount;
        ShowPai(pictures, ids, images, ind, PaiPic(view, code));
        const int expected = 201 + view * 36 + Log2(static_cast<uint8_t>(suit >> 4)) * 9 + face - 1;
        EXPECT_EQ(images[ind].picture(), expected) << "view " << view << " tile " << code;
        EXPECT_EQ(images[ind].image().size(), faceSizes[view]) << expected;
        EXPECT_TRUE(images[ind].visible());
      }
  EXPECT_EQ(shown, 5 * 34);
  // The backs are reached by their offsets directly.
  ShowPai(pictures, ids, images, 0, 36 * 2 + kStandingBackOffset);
  EXPECT_EQ(images[0].picture(), 280);
  EXPECT_EQ(images[0].image().size(), QSize(36, 50));
}

// Our GIF reader shows every generated GIF exactly as Qt's decoder does.
TEST_F(ArtTest, OurReaderAgreesWithQtOnEveryGif) {
  int checked = 0;
  for (const Row& r : artTable()) {
    const auto bytes = resources.read(r.type, r.name);
    ASSERT_TRUE(bytes);
    if (!bytes->startsWith("GIF89a")) continue;
    SCOPED_TRACE((r.type + "/" + r.name).toStdString());
    const auto* data = reinterpret_cast<const uint8_t*>(bytes->constData());
    const std::span<const uint8_t> span(data, static_cast<size_t>(bytes->size()));
    gif::GifFile file = gif::ReadGifFile(span);
    ASSERT_FALSE(file.frames.empty());
    gif::GifStrip strip;
    ASSERT_TRUE(strip.reset(file));
    ASSERT_EQ(strip.decodeFrame(span, file, 1).status, gif::DecodeStatus::Complete);
    gif::GifCompositor screen;
    screen.reset(file.screen.width, file.screen.height);
    screen.show(file, strip, 1);
    const QImage qt = QImage::fromData(*bytes).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(qt.size(), QSize(screen.width(), screen.height()));
    int differences = 0;
    for (int y = 0; y < qt.height(); ++y)
      for (int x = 0; x < qt.width(); ++x) {
        const uint32_t ours = screen.pixels()[y * screen.width() + x];
        const QRgb theirs = qt.pixel(x, y);
        const bool same = qAlpha(theirs) == 0 ? (ours >> 24) == 0 : ours == theirs;
        differences += !same;
      }
    EXPECT_EQ(differences, 0);
    ++checked;
  }
  EXPECT_GE(checked, 508);
}

// The bubble windows take their shape from the picture: the first row and the first and last
// columns lie outside the outline, in the transparent colour of pixel (0, 0).
TEST_F(ArtTest, SpeechBubblesAreTransparentOutsideTheirOutline) {
  for (int view = 0; view < 4; ++view) {
    const auto bytes = resources.read("DESIGN", QString("frmSpeakBox.imgSpeakBox%1").arg(view));
    ASSERT_TRUE(bytes) << view;
    ASSERT_TRUE(bytes->startsWith("GIF89a")) << view;
    const QImage box = QImage::fromData(*bytes).convertToFormat(QImage::Format_ARGB32);
    int outside = 0;
    for (int x = 0; x < box.width(); ++x) outside += qAlpha(box.pixel(x, 0)) != 0;
    for (int y = 0; y < box.height(); ++y)
      outside += (qAlpha(box.pixel(0, y)) != 0) + (qAlpha(box.pixel(box.width() - 1, y)) != 0);
    EXPECT_EQ(outside, 0) << view;
    EXPECT_EQ(qAlpha(box.pixel(box.width() / 2, box.height() / 2)), 255) << view;
  }
}

// The emoticons are endless animations that the animated GIF control plays frame by frame.
TEST_F(ArtTest, EmoticonsAreEndlessAnimations) {
  for (int id = 668; id <= 685; ++id) {
    const auto bytes = resources.read("GIF", id);
    ASSERT_TRUE(bytes) << id;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes->constData());
    const gif::GifFile file = gif::ReadGifFile({data, static_cast<size_t>(bytes->size())});
    EXPECT_EQ(file.frames.size(), 6u) << id;
    EXPECT_EQ(file.screen.loops, 0) << id;
    EXPECT_EQ(QSize(file.screen.width, file.screen.height), QSize(85, 85)) << id;
    for (const gif::GifFrame& f : file.frames) EXPECT_GE(f.delay, 50) << id;
  }
}

// Texts the program writes over our pictures read on them: each colour against the mean of the
// picture where the text stands, by the contrast ratio of the web's accessibility guidelines
// (at least 4.5 for small text). The prize ranking's rows in the place colours (the last of
// them white), the match name over the match panel's header, the match name on the match
// list's title button.
double luminance(QRgb c) {
  auto channel = [](int v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double contrast(QRgb a, QRgb b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QRgb meanOf(const QImage& picture, const QRect& area) {
  const QImage img = picture.convertToFormat(QImage::Format_ARGB32);
  double r = 0, g = 0, b = 0;
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb c = img.pixel(x, y);
      if (qAlpha(c) < 128) continue;
      r += qRed(c), g += qGreen(c), b += qBlue(c), ++n;
    }
  return n ? qRgb(int(r / n), int(g / n), int(b / n)) : qRgb(0, 0, 0);
}

TEST_F(ArtTest, TextsReadOnThePicturesTheyAreWrittenOn) {
  const QRgb yellow = qRgb(255, 229, 0), green = qRgb(3, 255, 0), cyan = qRgb(0, 254, 255),
             white = qRgb(255, 255, 255), name = qRgb(255, 255, 0), title = qRgb(255, 204, 50);
  auto design = [this](const char* n) {
    const auto bytes = resources.read("DESIGN", QString::fromLatin1(n));
    return bytes ? QImage::fromData(*bytes) : QImage();
  };
  const QImage ranking = design("MainForm.Pic_prizesort");
  const QImage matchPanel = design("MainForm.Pic_matchDetail");
  const QImage titleButton = pictures.GetResPic(520, QStringLiteral("GIF"));
  const struct {
    const char* what;
    const QImage& picture;
    QRect area;
    std::vector<QRgb> colours;
  } cases[] = {
      {"prize ranking rows", ranking, QRect(20, 99, 677, 180), {yellow, green, cyan, white}},
      {"match name over the match panel", matchPanel, QRect(377, 22, 196, 24), {name}},
      {"match list title button", titleButton, QRect(10, 6, 65, 20), {title}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(c.picture.isNull());
    const QRgb ground = meanOf(c.picture, c.area);
    for (QRgb colour : c.colours) EXPECT_GE(contrast(colour, ground), 4.5) << std::hex << colour;
  }
}

}  // namespace
}  // namespace zq
