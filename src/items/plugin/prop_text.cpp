/*
 * Measures text in half-width units and splits a packed blue-green-red number into a QColor.
 */
#include "items/plugin/prop_text.h"

#include <algorithm>

#include "platform/text_codec.h"

namespace zq {

int16_t GetShowLen(const QString& text) {
  int n = 0;
  for (QChar ch : text) n += gbk::byteWidth(ch) == 2 ? 2 : 1;
  // Capped before the narrowing cast, which could turn a very long text's width negative.
  return static_cast<int16_t>(std::min(n, 32767));
}

QColor colourOf(int64_t bgr) {
  return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

}  // namespace zq
