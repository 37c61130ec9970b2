/*
 * Paints pictures of the art table onto a few large PNG sheets, to be looked at side by side.
 * writeContactSheets walks the plans from idSheets, finds each id through Pictures and hands the
 * image to a Sheet, which only records positions until save paints them. A last sheet takes form
 * pictures and sprite sheets from the table. The first sheet that cannot be written ends the run.
 */
#include "contact_sheets.h"

#include <QHash>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cstdio>

#include "paint_kit.h"

namespace artgen {
namespace {

constexpr int kMargin = 8;
constexpr int kGap = 6;

// Places pictures left to right in titled rows, then paints them on one sheet.
class Sheet {
 public:
  explicit Sheet(int width) : width_(width) {}

  void title(const QString& text) {
    newRow();
    titles_.push_back({QPoint(kMargin, y_), text});
    y_ += kTitleHeight;
  }
  // A null picture takes no space, so a run of ids may span gaps. On a sheet 1000 wide a row
  // breaks when a picture would pass 992. One too wide for any row is still placed, and cut off at
  // the edge.
  void add(const QImage& picture) {
    if (picture.isNull()) return;
    if (x_ > kMargin && x_ + picture.width() > width_ - kMargin) newRow();
    pictures_.push_back({QPoint(x_, y_), picture});
    x_ += picture.width() + kGap;
    rowHeight_ = std::max(rowHeight_, picture.height());
  }
  // Leaves y_ alone when the row is empty, so repeated calls add no blank space.
  void newRow() {
    if (x_ > kMargin) y_ += rowHeight_ + kMargin;
    x_ = kMargin;
    rowHeight_ = 0;
  }
  bool save(const QString& path) {
    // Closes the last row, so that y_ lies below it and gives the height of the sheet.
    newRow();
    QImage sheet(width_, y_ + kMargin, QImage::Format_ARGB32);
    sheet.fill(ink::felt);
    QPainter p(&sheet);
    p.setFont(uiFont(14));
    p.setPen(QColor(0xf0, 0xd0, 0x80));
    for (const auto& [at, text] : titles_)
      p.drawText(QRect(at, QSize(width_ - 2 * kMargin, kTitleHeight)), Qt::AlignLeft, text);
    for (const auto& [at, picture] : pictures_) p.drawImage(at, picture);
    // Painting has to end before the image is written.
    p.end();
    return sheet.save(path);
  }

 private:
  static constexpr int kTitleHeight = 22;
  int width_;
  int x_ = kMargin, y_ = kMargin, rowHeight_ = 0;
  std::vector<std::pair<QPoint, QString>> titles_;
  std::vector<std::pair<QPoint, QImage>> pictures_;
};

// A titled group of id runs; an empty title only starts a new row.
struct Group {
  const char* title;
  // First and last id of each run, both included.
  std::vector<std::array<int, 2>> runs;
};

struct SheetPlan {
  const char* file;
  int width;
  std::vector<Group> groups;
};

std::vector<SheetPlan> idSheets() {
  SheetPlan tiles{"contact_sheet_tiles.png", 1000, {}};
  const char* views[5] = {"view 0: own seat, lying", "view 1: left seat", "view 2: opposite seat",
                          "view 3: right seat", "view 4: own standing hand"};
  for (int view = 0; view < 5; ++view)
    tiles.groups.push_back({views[view], {{201 + view * 36, 201 + view * 36 + 35}}});
  return {
      tiles,
      {"contact_sheet_buttons.png",
       1000,
       {{"command bar 101-120, small 381-398", {{101, 120}}},
        {"", {{381, 398}}},
        {"dialog buttons 130-140, 690; claim buttons 141-158", {{130, 140}, {690, 690}}},
        {"", {{141, 158}}},
        {"windows, matches, shop and catalogue buttons",
         {{421, 590}, {640, 666}, {769, 776}, {780, 786}, {830, 835}}}}},
      {"contact_sheet_other.png",
       1200,
       {{"logo, compass, dice, action words, avatars, small dice",
         {{123, 129}, {161, 200}, {401, 410}, {600, 605}}},
        {"emoticons 668-685, jade prizes 888-907, VIP badges 910-933", {{668, 685}, {888, 933}}},
        {"speech-bubble words 940-978", {{940, 978}}},
        {"large VIP badge, VIP window backgrounds", {{591, 592}, {524, 525}}}}},
  };
}

class Pictures {
 public:
  Pictures(const std::vector<ArtEntry>& table, const PictureOf& pictureOf) : pictureOf_(pictureOf) {
    // Keeps pointers into the table, which must not change while this object is in use.
    for (const ArtEntry& e : table) byKey_.insert(e.type + '/' + e.name, &e);
  }
  // The picture of that entry, or a null image when the table has none.
  QImage operator()(const QString& type, const QString& name) const {
    const ArtEntry* e = byKey_.value(type + '/' + name);
    return e ? pictureOf_(*e) : QImage();
  }

 private:
  // A reference, so the caller's function has to outlive this object.
  const PictureOf& pictureOf_;
  QHash<QString, const ArtEntry*> byKey_;
};

bool save(Sheet& sheet, const QDir& dir, const char* file) {
  if (sheet.save(dir.filePath(file))) return true;
  std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(dir.filePath(file)));
  return false;
}

}  // namespace

bool writeContactSheets(const std::vector<ArtEntry>& table, const PictureOf& pictureOf,
                        const QDir& dir) {
  const Pictures pictures(table, pictureOf);
  for (const SheetPlan& plan : idSheets()) {
    Sheet sheet(plan.width);
    for (const Group& g : plan.groups) {
      if (*g.title)
        sheet.title(QString::fromUtf8(g.title));
      else
        sheet.newRow();
      for (const auto& [first, last] : g.runs)
        for (int id = first; id <= last; ++id) sheet.add(pictures("GIF", QString::number(id)));
    }
    if (!save(sheet, dir, plan.file)) return false;
  }

  Sheet design(1400);
  design.title("design pictures of the forms, sprite sheets");
  // A width of exactly 800 passes, so the small-screen table is shown and the 1024 one is not.
  for (const ArtEntry& e : table)
    if (e.type == "DESIGN" && e.size.width() <= 800) design.add(pictureOf(e));
  // 803 is left out: it is 1400 wide, and the margins leave 1384.
  for (int id : {801, 802, 804, 805}) design.add(pictures("CUSTOM", QString::number(id)));
  return save(design, dir, "contact_sheet_design.png");
}

}  // namespace artgen
