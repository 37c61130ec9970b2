#pragma once
// A client on the fake platform at a chosen screen scale, with the compiled-in pictures and
// its main window bound to the control model; and a table of controls' places checked on the
// model against the reference canvas, with the bound widgets at the rounded places.
#include <gtest/gtest.h>

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "art/art_resources.h"
#include "core/client.h"
#include "support/fakes.h"
#include "ui/mainwindow/main_form.h"
#include "ui/mainwindow/table_layout.h"

namespace zq::test {

inline constexpr float kSmallScale = 0.78125f;  // 800 / 1024 and 600 / 768

// A client and its main window as the start-up has them before the layouts run: scale set,
// picture tables filled.
struct TableForm {
  explicit TableForm(float scaleX, float scaleY) {
    initArtResources();
    client.game.ScaleX = scaleX;
    client.game.ScaleY = scaleY;
    InitPicID(client.pics, scaleX);
    form = std::make_unique<MainForm>(client);
  }
  explicit TableForm(float scale) : TableForm(scale, scale) {}

  FakePlatform fake;
  Client client{fake.platform};
  MainFormModel& model = client.MainForm;
  std::unique_ptr<MainForm> form;
};

// Which sides of a reference place the screen scale multiplies.
enum class Scaled {
  All,    // place and size
  Place,  // place only: the control keeps its picture's or its design's size
  None,   // neither: a design place the layout does not touch
};

using ControlOf = std::function<const Control&(const MainFormModel&)>;

struct GeometryRow {
  const char* name;
  ControlOf control;
  QRectF reference;  // at full scale, reference pixels on the 1024 x 768 table
  Scaled scaled;
  std::optional<QSizeF> smallSize = {};   // Scaled::Place: a size of its own on the small screen
  std::optional<QRectF> smallPlace = {};  // where the small screen has a rule of its own
};

// The control of a row: element i of a control array, or a single control.
template <size_t N>
ControlOf at(ControlArray<N> MainFormModel::*array, size_t i) {
  return [array, i](const MainFormModel& m) -> const Control& { return (m.*array)[i]; };
}
inline ControlOf the(Control MainFormModel::*control) {
  return [control](const MainFormModel& m) -> const Control& { return m.*control; };
}

inline QRectF expectedPlace(const GeometryRow& row, double sx, double sy) {
  const QRectF& r = row.reference;
  if (sx == 1.0 && sy == 1.0) return r;
  if (row.smallPlace) return *row.smallPlace;
  switch (row.scaled) {
    case Scaled::All:
      return QRectF(r.x() * sx, r.y() * sy, r.width() * sx, r.height() * sy);
    case Scaled::Place:
      return QRectF(QPointF(r.x() * sx, r.y() * sy), row.smallSize.value_or(r.size()));
    case Scaled::None:
      break;
  }
  return r;
}

// The unrounded place each control holds; and, once for the whole table, that the bound
// widgets lie on the table picture at their controls' places rounded to whole pixels.
inline void expectPlaces(const TableForm& t, const std::vector<GeometryRow>& rows) {
  const double sx = t.client.game.ScaleX;
  const double sy = t.client.game.ScaleY;
  QStringList offWidgets;
  for (const GeometryRow& row : rows) {
    SCOPED_TRACE(row.name);
    const Control& c = row.control(t.model);
    const QRectF want = expectedPlace(row, sx, sy);
    const QRectF got = c.place();
    EXPECT_NEAR(got.x(), want.x(), 1e-9);
    EXPECT_NEAR(got.y(), want.y(), 1e-9);
    EXPECT_NEAR(got.width(), want.width(), 1e-9);
    EXPECT_NEAR(got.height(), want.height(), 1e-9);
    const QWidget* w = t.form->binder().widgetOf(c);
    if (!w || w->geometry() != roundedPlace(c.place()) || w->parentWidget() != t.form->Pic1)
      offWidgets << QString::fromLatin1(row.name);
  }
  EXPECT_TRUE(offWidgets.isEmpty())
      << "widgets off their rounded places: " << offWidgets.join(QLatin1String(", ")).toStdString();
}

// Index in the parent's stacking order: a higher index lies above a lower one.
inline qsizetype stackIndex(const QWidget* w) { return w->parent()->children().indexOf(w); }

}  // namespace zq::test
