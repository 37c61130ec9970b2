/*
 * Shifts lines through the two ticker lists: after A, B and C, the upper holds B and the lower C.
 */
#include "core/sysmsg_ticker.h"

#include "core/main_form_model.h"

namespace zq {

namespace {

void setOnlyLine(Control& list, const QString& line) {
  list.clearLines();
  list.addLine(line);
}

}  // namespace

void pushTickerLine(MainFormModel& f, const QString& text, int maxChars) {
  const QString line = maxChars < 0 ? text : text.left(maxChars);
  Control& upper = f.Sysmsg[0];
  Control& lower = f.Sysmsg[1];
  if (!lower.lines().isEmpty()) {
    // The lower line has to be copied up before the next call clears it.
    setOnlyLine(upper, lower.lines().first());
    setOnlyLine(lower, line);
  } else if (!upper.lines().isEmpty()) {
    setOnlyLine(lower, line);
  } else {
    setOnlyLine(upper, line);
  }
}

}  // namespace zq
