#pragma once
// The main window over a client on the fake platform, at a chosen screen scale, with the
// compiled-in pictures; and a table of controls' places checked against the reference canvas.
#include <gtest/gtest.h>

#include <QWidget>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/client.h"
#include "art/art_resources.h"
#include "support/fakes.h"
#include "ui/mainwindow/main_form.h"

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
  std::unique_ptr<MainForm> form;
};

// Which sides of a reference place the screen scale multiplies.
enum class Scaled {
  All,    // place and size
  Place,  // place only: the control keeps its picture's or its design's size
  None,   // neither: a design place the layout does not touch
};

struct GeometryRow {
  const char* name;
  std::function<QWidget*(const MainForm&)> control;
  QRectF reference;  // at full scale, reference pixels on the 1024 x 768 table
  Scaled scaled;
  std::optional<QSizeF> smallSize = {};   // Scaled::Place: a size of its own on the small screen
  std::optional<QRectF> smallPlace = {};  // where the small screen has a rule of its own
};

// The control of a row: element i of a control array, or a single control.
template <size_t N, typename T>
std::function<QWidget*(const MainForm&)> at(std::array<T*, N> MainForm::*array, size_t i) {
  return [array, i](const MainForm& f) -> QWidget* { return (f.*array)[i]; };
}
template <typename T>
std::function<QWidget*(const MainForm&)> the(T* MainForm::*control) {
  return [control](const MainForm& f) -> QWidget* { return f.*control; };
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

// The unrounded place the control holds, and the widget's own geometry rounded from it.
inline void expectPlaces(const MainForm& form, const std::vector<GeometryRow>& rows) {
  const double sx = form.client().game.ScaleX;
  const double sy = form.client().game.ScaleY;
  for (const GeometryRow& row : rows) {
    SCOPED_TRACE(row.name);
    const QWidget* w = row.control(form);
    ASSERT_NE(w, nullptr);
    const QRectF want = expectedPlace(row, sx, sy);
    const QRectF got = placeOf(w);
    EXPECT_NEAR(got.x(), want.x(), 1e-9);
    EXPECT_NEAR(got.y(), want.y(), 1e-9);
    EXPECT_NEAR(got.width(), want.width(), 1e-9);
    EXPECT_NEAR(got.height(), want.height(), 1e-9);
    const QRect rounded(int(std::lround(want.x())), int(std::lround(want.y())),
                        int(std::lround(want.width())), int(std::lround(want.height())));
    EXPECT_EQ(w->geometry(), rounded);
    EXPECT_EQ(w->parentWidget(), form.Pic1);
  }
}

// Index in the parent's stacking order: a higher index lies above a lower one.
inline qsizetype stackIndex(const QWidget* w) { return w->parent()->children().indexOf(w); }

}  // namespace zq::test
