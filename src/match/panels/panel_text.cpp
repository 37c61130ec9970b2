#include "match/panels/panel_text.h"

#include <cmath>

namespace zq {

int halfWidthUnits(const QString& text) {
  int n = 0;
  for (QChar ch : text) n += ch.unicode() > 0x7F ? 2 : 1;
  return n;
}

void fitToText(Control& label, const QString& text) {
  label.setCaption(text);
  const double pt = label.fontSize() > 0 ? label.fontSize() : 9;
  const double em = pt * 96.0 / 72.0;
  // Digits and Latin letters run a little wider than half an em in the table's font.
  label.setSize(std::ceil(halfWidthUnits(text) * em * 0.6 + 2), std::ceil(em * 1.25));
}

void setText(Control& label, const QString& text, bool visible) {
  label.setCaption(text);
  label.setVisible(visible);
}

}  // namespace zq
