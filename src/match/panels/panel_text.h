#pragma once
// Small helpers of the panels: colours as the design writes them, labels that size themselves
// to their text, and the time texts of the countdowns.
#include <QColor>
#include <QString>

#include "core/control.h"

namespace zq {

// A colour written 0x00BBGGRR.
inline QColor bgrColour(uint32_t v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

// The display width of a text in half-width units (a character above 0x7F counts two).
int halfWidthUnits(const QString& text);

// A label that sizes itself to its text: the caption set and the place's size taken from the
// label's font (a little more than half an em per half-width unit).
void fitToText(Control& label, const QString& text);

// Caption and visibility together.
void setText(Control& label, const QString& text, bool visible);

}  // namespace zq
