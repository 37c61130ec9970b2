#pragma once
// Text measures and colours as the plug-in's labels use them.
#include <QColor>
#include <QString>
#include <cstdint>

namespace zq {

// The display width of a text in half-width units: 2 for a character that takes two bytes in
// the system code page, 1 for any other; 0 for an empty text.
int16_t GetShowLen(const QString& text);

// A colour given as 0x00BBGGRR.
QColor colourOf(int64_t bgr);

// The chat log's width for the plug-in's lines, in half-width units.
inline constexpr int kPropLogWidth = 44;

}  // namespace zq
