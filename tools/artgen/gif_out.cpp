/*
 * Turns painted frames into GIF bytes or an 8-bit indexed image through one shared palette. Frames
 * are first converted to 32-bit ARGB, their opaque colours are counted, and the palette keeps
 * those colours exactly when at most 255 exist or reduces them by median cut. Only then are pixels
 * mapped to indices, so a colour keeps the same index in each frame. Index 255 stays outside the
 * reduction because both outputs use it for clear pixels.
 */
#include "gif_out.h"

#include <QHash>
#include <algorithm>
#include <array>

#include "controls/gif/gif_writer.h"

namespace artgen {
namespace {

constexpr int kMaxColours = 255;  // index 255 is kept for transparency
constexpr uint8_t kTransparent = 255;

struct Weighted {
  QRgb colour;
  int count;
};

// GIF pixels are either clear or solid, so alpha is cut at the middle: 127 becomes clear, 128
// becomes solid.
bool isClear(QRgb p) { return qAlpha(p) < 128; }

// Median cut: split the box with the widest channel range at its weighted median until there
// are `limit` boxes; each box's palette entry is its weighted mean.
std::vector<QRgb> medianCut(std::vector<Weighted> colours, int limit) {
  // A half-open range of `colours`. The boxes never overlap, so sorting one box's slice leaves the
  // others intact.
  struct Box {
    size_t begin, end;
  };
  auto channel = [](QRgb c, int ch) { return ch == 0 ? qRed(c) : ch == 1 ? qGreen(c) : qBlue(c); };
  auto widest = [&](const Box& b, int& range) {
    int best = 0;
    // Starting below zero lets even a flat channel win the first comparison. On equal ranges the
    // earlier channel stays, in the order red, green, blue.
    range = -1;
    for (int ch = 0; ch < 3; ++ch) {
      int lo = 255, hi = 0;
      for (size_t i = b.begin; i < b.end; ++i) {
        lo = std::min(lo, channel(colours[i].colour, ch));
        hi = std::max(hi, channel(colours[i].colour, ch));
      }
      if (hi - lo > range) {
        range = hi - lo;
        best = ch;
      }
    }
    return best;
  };
  std::vector<Box> boxes{{0, colours.size()}};
  while (static_cast<int>(boxes.size()) < limit) {
    // The box to split: the one with the most pixels times its range.
    long bestScore = 0;
    // One past the last box means that nothing can be split; the loop then ends with fewer than
    // `limit` boxes.
    size_t pick = boxes.size();
    int pickChannel = 0;
    for (size_t b = 0; b < boxes.size(); ++b) {
      if (boxes[b].end - boxes[b].begin < 2) continue;
      int range = 0;
      const int ch = widest(boxes[b], range);
      long pixels = 0;
      for (size_t i = boxes[b].begin; i < boxes[b].end; ++i) pixels += colours[i].count;
      const long score = pixels * (range + 1);
      if (range > 0 && score > bestScore) {
        bestScore = score;
        pick = b;
        pickChannel = ch;
      }
    }
    if (pick == boxes.size()) break;
    Box box = boxes[pick];
    std::sort(colours.begin() + box.begin, colours.begin() + box.end,
              [&](const Weighted& a, const Weighted& b) {
                return channel(a.colour, pickChannel) < channel(b.colour, pickChannel);
              });
    long total = 0;
    for (size_t i = box.begin; i < box.end; ++i) total += colours[i].count;
    long run = 0;
    // The cut stays strictly inside the box, so neither half is empty and the mean below never
    // divides by zero. With counts 1, 1, 6 the total is 8 and half is not reached before the last
    // entry, so the cut falls after the second; with 5, 1, 1 it falls after the first.
    size_t cut = box.begin + 1;
    for (size_t i = box.begin; i < box.end - 1; ++i) {
      run += colours[i].count;
      cut = i + 1;
      if (run * 2 >= total) break;
    }
    boxes[pick] = {box.begin, cut};
    boxes.push_back({cut, box.end});
  }
  std::vector<QRgb> palette;
  for (const Box& b : boxes) {
    // Weighting by pixel count keeps common colours close to their original: three pixels of red
    // 10 and one of red 20 give 12.5, rounded to 13.
    double r = 0, g = 0, bl = 0, n = 0;
    for (size_t i = b.begin; i < b.end; ++i) {
      r += qRed(colours[i].colour) * double(colours[i].count);
      g += qGreen(colours[i].colour) * double(colours[i].count);
      bl += qBlue(colours[i].colour) * double(colours[i].count);
      n += colours[i].count;
    }
    palette.push_back(qRgb(int(r / n + 0.5), int(g / n + 0.5), int(bl / n + 0.5)));
  }
  return palette;
}

// One palette for all frames, and a mapper from colour to index.
class Palette {
 public:
  explicit Palette(const std::vector<QImage>& frames) {
    // Keys have their alpha forced to 255, so an edge pixel at alpha 200 and a solid one of the
    // same RGB count as one colour.
    QHash<QRgb, int> histogram;
    for (const QImage& f : frames)
      for (int y = 0; y < f.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(f.constScanLine(y));
        for (int x = 0; x < f.width(); ++x)
          if (!isClear(row[x])) ++histogram[row[x] | 0xFF000000u];
      }
    std::vector<Weighted> colours;
    for (auto it = histogram.begin(); it != histogram.end(); ++it)
      colours.push_back({it.key(), it.value()});
    // The hash's order changes from run to run: the same drawing must give the same file.
    std::sort(colours.begin(), colours.end(),
              [](const Weighted& a, const Weighted& b) { return a.colour < b.colour; });
    if (static_cast<int>(colours.size()) <= kMaxColours) {
      for (const Weighted& w : colours) {
        exact_.insert(w.colour, static_cast<uint8_t>(entries_.size()));
        entries_.push_back(w.colour);
      }
    } else {
      entries_ = medianCut(std::move(colours), kMaxColours);
    }
    // Fully clear frames leave no colours; one black entry keeps the palette from being empty.
    if (entries_.empty()) entries_.push_back(qRgb(0, 0, 0));
  }

  // Not const: after a median cut `exact_` starts empty and fills with the nearest entry found for
  // each colour, so the linear search runs once per distinct colour.
  uint8_t indexOf(QRgb p) {
    if (isClear(p)) return kTransparent;
    p |= 0xFF000000u;
    auto it = exact_.constFind(p);
    if (it != exact_.constEnd()) return *it;
    int best = 0;
    long bestDistance = -1;
    for (size_t i = 0; i < entries_.size(); ++i) {
      const long dr = qRed(p) - qRed(entries_[i]), dg = qGreen(p) - qGreen(entries_[i]),
                 db = qBlue(p) - qBlue(entries_[i]);
      // Squared distance with green weighted most and blue least: a difference of 10 costs 400 in
      // green, 300 in red and 200 in blue. On a tie the lower index wins.
      const long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
      if (bestDistance < 0 || d < bestDistance) {
        bestDistance = d;
        best = static_cast<int>(i);
      }
    }
    exact_.insert(p, static_cast<uint8_t>(best));
    return static_cast<uint8_t>(best);
  }

  // Entries lose their alpha byte here, leaving plain RGB. At most 255 are copied, so slot 255 is
  // free for the transparent index.
  zq::gif::Palette table() const {
    zq::gif::Palette t;
    t.count = 256;
    for (size_t i = 0; i < entries_.size(); ++i) t.colors[i] = entries_[i] & 0xFFFFFFu;
    t.colors[kTransparent] = 0xFFFFFF;  // what a reader that ignores transparency shows
    return t;
  }
  const std::vector<QRgb>& entries() const { return entries_; }

 private:
  std::vector<QRgb> entries_;
  QHash<QRgb, uint8_t> exact_;
};

// Indices run row by row from the top without padding. `anyClear` is only ever raised, so the
// caller must set it to false beforehand.
std::vector<uint8_t> indicesOf(const QImage& frame, Palette& palette, bool& anyClear) {
  std::vector<uint8_t> out;
  out.reserve(size_t(frame.width()) * frame.height());
  for (int y = 0; y < frame.height(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
    for (int x = 0; x < frame.width(); ++x) {
      const uint8_t i = palette.indexOf(row[x]);
      anyClear |= i == kTransparent;
      out.push_back(i);
    }
  }
  return out;
}

}  // namespace

std::vector<uint8_t> toGif(const std::vector<QImage>& frames, int delayCs, int loops) {
  if (frames.empty()) return {};
  std::vector<QImage> argb;
  // Un-premultiplies the colours and guarantees four bytes per pixel, which the QRgb row casts
  // rely on.
  for (const QImage& f : frames) argb.push_back(f.convertToFormat(QImage::Format_ARGB32));
  Palette palette(argb);
  zq::gif::GifWriteAnimation gif;
  gif.width = argb[0].width();
  gif.height = argb[0].height();
  gif.globalPalette = palette.table();
  gif.loops = argb.size() > 1 ? loops : -1;
  for (const QImage& f : argb) {
    zq::gif::GifWriteFrame frame;
    frame.width = f.width();
    frame.height = f.height();
    bool anyClear = false;
    frame.indices = indicesOf(f, palette, anyClear);
    frame.delayCs = argb.size() > 1 ? delayCs : 0;
    frame.disposal = 2;  // each frame is whole: clear it before the next
    // In an animation the index is declared for each frame, even one without clear pixels; a still
    // declares it only when needed.
    if (anyClear || argb.size() > 1) frame.transparentIndex = kTransparent;
    gif.frames.push_back(std::move(frame));
  }
  return zq::gif::writeAnimatedGif(gif);
}

QImage toIndexed(const QImage& image) {
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  Palette palette({argb});
  QImage out(argb.size(), QImage::Format_Indexed8);
  // Slots that get no colour stay fully transparent, including 255, where clear pixels land.
  QList<QRgb> table(256, qRgba(0, 0, 0, 0));
  for (size_t i = 0; i < palette.entries().size(); ++i) table[int(i)] = palette.entries()[i];
  out.setColorTable(table);
  for (int y = 0; y < argb.height(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    uchar* dst = out.scanLine(y);
    for (int x = 0; x < argb.width(); ++x) dst[x] = palette.indexOf(row[x]);
  }
  return out;
}

}  // namespace artgen
