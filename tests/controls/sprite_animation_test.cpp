// The sprite-sheet animation: the cell shown for each frame index, stepping on a stepped timer,
// holding a cell, the interval rules, what a failed load leaves, and the program's own sheets.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QHash>
#include <QPainter>

#include "art/art_resources.h"
#include "control_kit.h"
#include "controls/apng.h"
#include "platform/resources.h"
#include "support/fakes.h"

namespace zq {
namespace {

class MapResources final : public Resources {
 public:
  void add(int id, const QByteArray& bytes) { map_.insert(QString::number(id), bytes); }
  std::optional<QByteArray> read(const QString& type, const QString& name) const override {
    if (type != "CUSTOM" || !map_.contains(name)) return std::nullopt;
    return map_.value(name);
  }
  using Resources::read;

 private:
  QHash<QString, QByteArray> map_;
};

QByteArray png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// The colour of cell k of a test sheet.
QRgb cellColour(int k) { return qRgb(20 + 14 * k, 240 - 14 * k, (k * 53) % 256); }

// columns x rows cells of cw x ch, each filled with its colour, plus `extra` pixels at the right.
QImage sheet(int columns, int rows, int cw, int ch, int extra = 0) {
  QImage image(columns * cw + extra, rows * ch, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  for (int k = 0; k < columns * rows; ++k)
    p.fillRect((k % columns) * cw, (k / columns) * ch, cw, ch, QColor(cellColour(k)));
  return image;
}

class SpriteAnimationTest : public ::testing::Test {
 protected:
  SpriteAnimationTest() {
    resources.add(900, png(sheet(4, 4, 10, 10)));
    resources.add(901, png(sheet(1, 10, 12, 8)));
    resources.add(902, png(sheet(4, 1, 10, 10, 3)));  // 43 wide: 3 columns left over
    resources.add(903, "not a picture");
    sprite = new APNG(resources, timers, &host);
    sprite->setGeometry(20, 20, 40, 40);
    host.show();
  }

  test::FakeTimer* timer() const { return timers.find("APNG.Timer1"); }
  // What the host shows at a point of the sprite's cell placed at (left, top) = (5, 5).
  QRgb cellShown() { return host.grab().toImage().pixel(20 + 5 + 4, 20 + 5 + 4); }

  MapResources resources;
  test::FakeTimers timers;
  test::RecordingHost host;
  APNG* sprite = nullptr;
};

TEST_F(SpriteAnimationTest, NothingIsDrawnBeforeASheetIsLoaded) {
  const QRgb table = host.grab().toImage().pixel(30, 30);
  sprite->Start(3, 100);
  EXPECT_EQ(host.grab().toImage().pixel(30, 30), table);
  EXPECT_EQ(host.grab().toImage().pixel(30, 30), QColor(0, 96, 48).rgb());
}

TEST_F(SpriteAnimationTest, AFourByFourSheetCyclesThroughItsSixteenCells) {
  EXPECT_EQ(sprite->LoadAnimation(900, 5, 5, 4, 4), 0);
  EXPECT_EQ(sprite->cellWidth(), 10);
  EXPECT_EQ(sprite->cellHeight(), 10);
  sprite->Start(-1, 100);
  EXPECT_TRUE(timer()->isActive());
  EXPECT_EQ(timer()->interval(), 100);
  for (int step = 0; step <= 16; ++step) {
    EXPECT_EQ(cellShown(), cellColour(step % 16)) << "step " << step;
    timer()->fire();
  }
  // Only the cell is drawn, at its place: the rest of the control shows the table.
  EXPECT_EQ(host.grab().toImage().pixel(20 + 30, 20 + 30), QColor(0, 96, 48).rgb());
}

TEST_F(SpriteAnimationTest, PauseHoldsACellAndStartResumesFromIt) {
  sprite->LoadAnimation(901, 5, 5, 1, 10);  // a digit sheet: row n is the digit n
  sprite->Pause(7);
  EXPECT_EQ(cellShown(), cellColour(7));
  EXPECT_FALSE(timer()->isActive());

  sprite->Start(-1, 40);
  timer()->fire();
  sprite->Pause();
  EXPECT_FALSE(timer()->isActive());
  EXPECT_EQ(cellShown(), cellColour(8));
  EXPECT_FALSE(timer()->fire());
}

TEST_F(SpriteAnimationTest, IntervalRules) {
  sprite->LoadAnimation(900, 0, 0, 4, 4);
  // No interval yet: Start with 0 turns the timer on, but it cannot tick.
  sprite->Start(0, 0);
  EXPECT_FALSE(timer()->isActive());
  sprite->Start();  // the default interval
  EXPECT_EQ(timer()->interval(), 40);
  sprite->Start(-1, 200);
  sprite->Start(-1, 0);  // keeps 200
  EXPECT_EQ(timer()->interval(), 200);
}

TEST_F(SpriteAnimationTest, AFailedLoadKeepsTheSheetShown) {
  sprite->LoadAnimation(900, 5, 5, 4, 4);
  sprite->Pause(5);
  struct {
    const char* what;
    int id, columns, rows;
  } failures[] = {{"no columns", 901, 0, 10},
                  {"no rows", 901, 1, 0},
                  {"no such sheet", 999, 1, 1},
                  {"not a picture", 903, 1, 1}};
  for (const auto& f : failures) {
    sprite->LoadAnimation(f.id, 0, 0, f.columns, f.rows);
    EXPECT_EQ(sprite->columns(), 4) << f.what;
    EXPECT_EQ(cellShown(), cellColour(5)) << f.what;
  }
  // With the decoder stopped nothing loads and nothing is drawn; started again, all is back.
  sprite->TerminateGDIPlus();
  sprite->LoadAnimation(901, 0, 0, 1, 10);
  EXPECT_EQ(sprite->columns(), 4);
  EXPECT_EQ(cellShown(), QColor(0, 96, 48).rgb());
  EXPECT_EQ(sprite->InitGDIPlus(), 0);
  EXPECT_EQ(cellShown(), cellColour(5));
}

TEST_F(SpriteAnimationTest, LeftOverColumnsAreDroppedAndIndexesWrapIntoTheGrid) {
  sprite->LoadAnimation(902, 5, 5, 4, 1);
  EXPECT_EQ(sprite->cellWidth(), 10);  // 43 \ 4
  sprite->Pause(6);                    // beyond the last cell
  EXPECT_EQ(cellShown(), cellColour(2));
  EXPECT_EQ(sprite->frame(), 2);  // reduced by the paint, and it stays so
  // A new sheet keeps the index, brought into its own grid at the next paint.
  sprite->LoadAnimation(900, 5, 5, 4, 4);
  sprite->Pause(14);
  sprite->LoadAnimation(901, 5, 5, 1, 10);
  EXPECT_EQ(cellShown(), cellColour(4));
}

// The program's own sheets, loaded as their callers load them.
TEST(ProgramSprites, EachSheetLoadsWithItsGridAndShowsItsCells) {
  initArtResources();
  QtResources resources;
  test::FakeTimers timers;
  struct {
    int id, columns, rows, cellWidth, cellHeight;
  } sheets[] = {{801, 1, 10, 38, 53},
                {802, 1, 3, 603, 115},
                {803, 4, 4, 350, 350},
                {804, 1, 10, 22, 29},
                {805, 1, 1, 418, 83}};
  for (const auto& s : sheets) {
    SCOPED_TRACE(s.id);
    APNG sprite(resources, timers);
    sprite.resize(s.cellWidth, s.cellHeight);
    sprite.LoadAnimation(s.id, 0, 0, s.columns, s.rows);
    ASSERT_TRUE(sprite.hasSheet());
    EXPECT_EQ(sprite.cellWidth(), s.cellWidth);
    EXPECT_EQ(sprite.cellHeight(), s.cellHeight);
    // Every cell draws something, and cells differ where the sheet is an animation or digits.
    QImage previous;
    for (int cell = 0; cell < s.columns * s.rows; ++cell) {
      sprite.Pause(cell);
      QImage drawn(sprite.size(), QImage::Format_ARGB32_Premultiplied);
      drawn.fill(Qt::transparent);
      sprite.render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
      EXPECT_FALSE(test::inkBox(drawn).isEmpty()) << "cell " << cell;
      if (cell > 0) {
        EXPECT_NE(drawn, previous) << "cell " << cell;
      }
      previous = drawn;
    }
  }
}

}  // namespace
}  // namespace zq
