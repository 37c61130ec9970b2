/*
 * Keeps a scrolling banner in line with the control that models it and queues lines on it. The
 * constructor copies the control's place, font size and visibility once, then again whenever one
 * of them changes. Add packs the colours and passes the line on.
 */
#include "ui/prize/banner_board.h"

#include "controls/move_word.h"
#include "core/control.h"

namespace zq {

// Red takes the lowest byte: rgb(255, 204, 50) becomes 0x0032CCFF.
uint32_t bannerColour(const QColor& colour, uint32_t fallback) {
  if (!colour.isValid()) return fallback;
  return uint32_t(colour.red()) | uint32_t(colour.green()) << 8 | uint32_t(colour.blue()) << 16;
}

BannerBoard::BannerBoard(moveWord& banner, Control& control) : banner_(banner), control_(control) {
  follow();
  control_.onChanged = [this](ControlProperty p) {
    if (p == ControlProperty::Place || p == ControlProperty::Font || p == ControlProperty::Visible)
      follow();
  };
}

// The callback captures this board, so it is dropped with it.
BannerBoard::~BannerBoard() { control_.onChanged = nullptr; }

void BannerBoard::follow() {
  const QRectF r = control_.place();
  banner_.setGeometry(qRound(r.left()), qRound(r.top()), qRound(r.width()), qRound(r.height()));
  // A size of zero or less leaves the banner's font as it was.
  if (control_.fontSize() > 0) banner_.setFontSize(int16_t(qRound(control_.fontSize())));
  banner_.setVisible(control_.visible());
}

double BannerBoard::Add(const QString& text, const QColor& foreColor, const QColor& shadeColor,
                        bool priority) {
  return banner_.Add(text, bannerColour(foreColor, moveWord::kDefaultColour),
                     bannerColour(shadeColor, moveWord::kDefaultColour), priority ? 1 : 0);
}

}  // namespace zq
