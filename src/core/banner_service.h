#pragma once
// The scrolling banner moveWord1 above the table: server broadcasts, prize news and match
// champions scroll across it one after another.
#include <QColor>
#include <QString>

namespace zq {

class BannerService {
 public:
  virtual ~BannerService() = default;
  // Queues a line (a blank one is ignored): after those waiting, or before them with priority.
  // Colours left invalid take the banner's own. Returns the line's serial number, 0 for none.
  virtual double Add(const QString& text, const QColor& foreColor = {},
                     const QColor& shadeColor = {}, bool priority = false) = 0;
};

class NullBanner final : public BannerService {
 public:
  double Add(const QString&, const QColor&, const QColor&, bool) override { return 0; }
};

}  // namespace zq
