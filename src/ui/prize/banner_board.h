#pragma once
// The scrolling banner moveWord1 above the table as the banner service: it follows its
// control's place and font size, and takes the lines the server, the prizes and the matches
// queue.
#include "core/banner_service.h"

namespace zq {

class Control;
class moveWord;

class BannerBoard final : public BannerService {
 public:
  BannerBoard(moveWord& banner, Control& control);
  ~BannerBoard() override;
  double Add(const QString& text, const QColor& foreColor, const QColor& shadeColor,
             bool priority) override;

 private:
  void follow();

  moveWord& banner_;
  Control& control_;
};

// 0x00BBGGRR of a colour; `fallback` for an invalid one.
uint32_t bannerColour(const QColor& colour, uint32_t fallback);

}  // namespace zq
