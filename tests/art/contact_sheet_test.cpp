// Contact sheets of the generated pictures, put together from real labels offscreen the way
// the table puts them on screen, and saved as PNG files beside the test program for a person to
// look at: contact_sheet_tiles.png, contact_sheet_buttons.png, contact_sheet_other.png and
// contact_sheet_design.png.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QWidget>
#include <vector>

#include "art/art_resources.h"
#include "common/picture_loader.h"
#include "platform/resources.h"

namespace zq {
namespace {

// Places pictures left to right in titled rows on a table-green sheet.
class Sheet {
 public:
  // The width is fixed here because place() wraps against it; the height of 10 is provisional
  // until save() sets the real one.
  explicit Sheet(int width) : width_(width) {
    widget_.setStyleSheet("background: #1f6e4c;");
    widget_.resize(width, 10);
  }

  // A title closes the row before it and takes a line of its own. x_ stays at 8 afterwards, so the
  // next picture goes right below the title with no further gap.
  void title(const QString& text) {
    newRow();
    auto* l = new QLabel(text, &widget_);
    l->setStyleSheet(
        "color: #f0d080; font: bold 14px 'WenQuanYi Micro Hei'; background: transparent;");
    l->adjustSize();
    l->move(8, y_);
    y_ += l->height() + 4;
  }

  // Shows resource `id` on a new label; false when it does not load.
  bool add(ResourcePictures& pictures, int id, const QString& type = "GIF") {
    auto* l = new QLabel(&widget_);
    l->setStyleSheet("background: transparent;");
    if (!pictures.LoadResPic(id, type, l)) return false;
    place(l);
    return true;
  }
  // Decodes the bytes straight through QImage instead of going through ResourcePictures; false
  // when there is no such resource.
  bool addDesign(const Resources& resources, const QString& name) {
    const auto bytes = resources.read("DESIGN", name);
    if (!bytes) return false;
    auto* l = new QLabel(&widget_);
    l->setStyleSheet("background: transparent;");
    l->setPixmap(QPixmap::fromImage(QImage::fromData(*bytes)));
    place(l);
    return true;
  }
  // Moves below the tallest picture of the current row: one 40 high at y 8 puts the next row at
  // 56. An empty row, with x_ still at 8, takes no height, so repeated calls add no gaps.
  void newRow() {
    if (x_ > 8) y_ += rowHeight_ + 8;
    x_ = 8;
    rowHeight_ = 0;
  }
  // newRow() first brings y_ below the last row, so that the final height covers it. grab()
  // renders the widget without showing it. False means the PNG could not be written.
  bool save(const QString& name) {
    newRow();
    widget_.resize(width_, y_ + 8);
    return widget_.grab().save(QStringLiteral(ZQ_CONTACT_SHEET_DIR "/") + name);
  }

 private:
  void place(QLabel* l) {
    l->resize(l->pixmap().size());
    // On a sheet 1000 wide the right edge may reach 992: a picture 100 wide at x 900 wraps. One
    // wider than the sheet still gets a row and is cut at the edge.
    if (x_ + l->width() > width_ - 8) newRow();
    l->move(x_, y_);
    x_ += l->width() + 6;
    // Has to follow the wrap, since newRow() sets the height back to 0.
    rowHeight_ = std::max(rowHeight_, l->height());
  }

  // Parent of the labels, which are freed with it.
  QWidget widget_;
  int width_;
  int x_ = 8, y_ = 8, rowHeight_ = 0;
};

class ContactSheet : public ::testing::Test {
 protected:
  ContactSheet() { initArtResources(); }
  // Both ends are included. Numbers without a GIF resource are skipped, so a range may have gaps,
  // but a resource that exists and fails to load fails the test.
  void addRun(Sheet& sheet, int first, int last) {
    for (int id = first; id <= last; ++id) {
      if (!resources.read("GIF", id)) continue;
      EXPECT_TRUE(sheet.add(pictures, id)) << id;
    }
  }
  QtResources resources;
  // Built from `resources`, so it must be declared after it.
  ResourcePictures pictures{resources};
};

TEST_F(ContactSheet, Tiles) {
  Sheet sheet(1000);
  const char* views[5] = {"view 0: own seat, lying", "view 1: left seat", "view 2: opposite seat",
                          "view 3: right seat", "view 4: own standing hand"};
  for (int view = 0; view < 5; ++view) {
    sheet.title(QString::fromUtf8(views[view]));
    // Each view has 36 consecutive pictures: view 0 is 201-236, view 1 is 237-272, and view 4 ends
    // at 380.
    addRun(sheet, 201 + view * 36, 201 + view * 36 + 35);
  }
  EXPECT_TRUE(sheet.save("contact_sheet_tiles.png"));
}

TEST_F(ContactSheet, Buttons) {
  Sheet sheet(1000);
  sheet.title("command bar 101-120, small 381-398");
  addRun(sheet, 101, 120);
  sheet.newRow();
  addRun(sheet, 381, 398);
  sheet.title("dialog buttons 130-140, 690; claim buttons 141-158");
  addRun(sheet, 130, 140);
  addRun(sheet, 690, 690);
  sheet.newRow();
  addRun(sheet, 141, 158);
  sheet.title("windows, matches, shop and catalogue buttons");
  addRun(sheet, 421, 590);
  addRun(sheet, 640, 666);
  addRun(sheet, 769, 776);
  addRun(sheet, 780, 786);
  addRun(sheet, 830, 835);
  EXPECT_TRUE(sheet.save("contact_sheet_buttons.png"));
}

TEST_F(ContactSheet, TablePictures) {
  Sheet sheet(1200);
  sheet.title("logo, compass, dice, action words, avatars, small dice");
  addRun(sheet, 123, 129);
  addRun(sheet, 161, 200);
  addRun(sheet, 401, 410);
  addRun(sheet, 600, 605);
  sheet.title("emoticons 668-685, jade prizes 888-907, VIP badges 910-933");
  addRun(sheet, 668, 685);
  addRun(sheet, 888, 933);
  sheet.title("speech-bubble words 940-978");
  addRun(sheet, 940, 978);
  sheet.title("large VIP badge, VIP window backgrounds");
  addRun(sheet, 591, 592);
  addRun(sheet, 524, 525);
  EXPECT_TRUE(sheet.save("contact_sheet_other.png"));
}

TEST_F(ContactSheet, DesignPictures) {
  Sheet sheet(1400);
  QFile table(QStringLiteral(ZQ_ART_TABLE));
  ASSERT_TRUE(table.open(QIODevice::ReadOnly));
  sheet.title("design pictures of the forms, sprite sheets");
  int shown = 0;
  for (const QByteArray& line : table.readAll().split('\n')) {
    const QStringList c = QString::fromUtf8(line).split('\t');
    // Keeps the six-column DESIGN rows whose third column is at most 800. The empty piece after a
    // final line break has one column and drops out here too.
    if (c.size() != 6 || c[0] != "DESIGN" || c[2].toInt() > 800) continue;
    EXPECT_TRUE(sheet.addDesign(resources, c[1])) << c[1].toStdString();
    ++shown;
  }
  for (int id : {801, 802, 804, 805}) EXPECT_TRUE(sheet.add(pictures, id, "CUSTOM")) << id;
  // Without this, a table whose rows no longer match the filter above would give an empty sheet
  // and still pass.
  EXPECT_GT(shown, 40);
  EXPECT_TRUE(sheet.save("contact_sheet_design.png"));
}

}  // namespace
}  // namespace zq
