#include "controls/gif/gif_reader.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

namespace zq::gif {
namespace {

// Thrown by the cursor when a read runs past the end; it ends the walk, never the caller.
struct EndOfFile {};

// Every read of the walk goes through here and is checked against the end of the bytes.
class Cursor {
 public:
  explicit Cursor(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t pos() const { return pos_; }
  void seek(size_t pos) { pos_ = pos; }
  bool atEnd() const { return pos_ >= bytes_.size(); }

  uint8_t byte() {
    if (pos_ >= bytes_.size()) throw EndOfFile{};
    return bytes_[pos_++];
  }

  uint16_t word() {
    if (pos_ >= bytes_.size() || bytes_.size() - pos_ < 2) throw EndOfFile{};
    uint16_t v = static_cast<uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
  }

  // The next n bytes, or an empty span (and no move) when fewer remain.
  std::span<const uint8_t> bytesIfAll(size_t n) {
    if (pos_ >= bytes_.size() || bytes_.size() - pos_ < n) return {};
    auto s = bytes_.subspan(pos_, n);
    pos_ += n;
    return s;
  }

  // Steps over data sub-blocks and their terminator. Running off the end is not an error here;
  // the position may then lie past the end, and the next read fails.
  void skipSubBlocks() {
    while (pos_ < bytes_.size()) {
      uint8_t size = bytes_[pos_];
      if (size == 0) break;
      pos_ += size + 1u;
    }
    ++pos_;
  }

  void readColorTable(Palette& table, int bits) {
    int count = 1 << bits;
    size_t need = 3u * count;
    if (pos_ >= bytes_.size() || bytes_.size() - pos_ < need) throw EndOfFile{};
    const uint8_t* p = bytes_.data() + pos_;
    table = Palette{};
    for (int i = 0; i < count; ++i, p += 3)
      table.colors[i] = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    table.count = count;
    pos_ += need;
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
};

bool equalsIgnoringCase(std::span<const uint8_t> bytes, const char* text) {
  size_t n = std::strlen(text);
  if (bytes.size() != n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(bytes[i]) != std::tolower(static_cast<unsigned char>(text[i]))) return false;
  return true;
}

constexpr uint8_t kExtension = 0x21;
constexpr uint8_t kImage = 0x2C;
constexpr uint8_t kApplication = 0xFF;
constexpr uint8_t kGraphicControl = 0xF9;

class Walk {
 public:
  Walk(std::span<const uint8_t> bytes, const GifLimits& limits)
      : bytes_(bytes), limits_(limits), in_(bytes) {}

  GifFile run() {
    if (!hasGifSignature(bytes_)) return {};
    try {
      in_.seek(10);
      uint8_t flags = in_.byte();
      in_.seek(13);
      file_.palettes.resize(1);
      if (flags & 0x80) {
        hasGlobal_ = true;
        in_.readColorTable(file_.palettes[0], (flags & 7) + 1);
      }
      while (step()) {
      }
    } catch (const EndOfFile&) {
      // A cut file keeps what was recorded before the cut.
    }
    if (noTable_) return {};
    return std::move(file_);
  }

 private:
  // One block; false ends the walk.
  bool step() {
    switch (in_.byte()) {
      case 0x00:
        return true;
      case kExtension:
        extension();
        return true;
      case kImage:
        return image();
      default:  // the trailer 0x3B, or anything the walk does not know
        return false;
    }
  }

  void extension() {
    size_t at = in_.pos() - 1;
    uint8_t label = in_.byte();
    if (label == kApplication) {
      uint8_t size = in_.byte();
      if (equalsIgnoringCase(in_.bytesIfAll(size), "NETSCAPE2.0")) {
        uint8_t subSize = in_.byte();
        if (subSize == 3) {
          in_.byte();  // sub-block number
          file_.screen.loops = in_.word();
        } else {
          in_.seek(in_.pos() - 1);
        }
      }
    } else if (label == kGraphicControl) {
      pending_ = GifFrame{};
      pending_.dataStart = at;
      in_.byte();  // block size
      uint8_t packed = in_.byte();
      int disposal = (packed >> 2) & 7;
      if (disposal > 3 || (disposal == 3 && file_.frames.empty())) disposal = 0;
      pending_.disposal = static_cast<uint8_t>(disposal);
      pending_.delay = in_.word() * 10;
      pending_.transparentFlag = packed & 1;
      if (pending_.transparentFlag)
        pending_.transparentIndex = in_.byte();
      else
        in_.seek(at + 7);
    }
    in_.skipSubBlocks();
  }

  bool image() {
    GifImageSpan span;
    span.start = in_.pos() - 1;
    if (pending_.dataStart == 0) pending_.dataStart = span.start;
    pending_.left = in_.word();
    pending_.top = in_.word();
    pending_.width = in_.word();
    pending_.height = in_.word();
    uint8_t packed = in_.byte();
    span.interlaced = (packed & 0x40) != 0;
    if (packed & 0x80) {
      int paletteNo = static_cast<int>(file_.palettes.size());
      file_.palettes.emplace_back();
      in_.readColorTable(file_.palettes.back(), (packed & 7) + 1);
      pending_.paletteNo = paletteNo;
    } else if (!hasGlobal_) {
      noTable_ = true;
      return false;
    }
    span.lzwStart = in_.pos();
    in_.byte();  // LZW minimum code size, checked by the decoder
    in_.skipSubBlocks();
    span.length = std::min(in_.pos(), bytes_.size()) - span.start;

    GifFrame frame = std::exchange(pending_, GifFrame{});
    if (!withinLimits(frame)) return false;
    file_.frames.push_back(frame);
    file_.imageSpans.push_back(span);
    file_.screen.width = std::max(file_.screen.width, frame.left + frame.width);
    file_.screen.height = std::max(file_.screen.height, frame.top + frame.height);
    totalPixels_ += int64_t{frame.width} * frame.height;
    return true;
  }

  bool withinLimits(const GifFrame& f) const {
    if (file_.frames.size() >= limits_.frames) return false;
    int64_t w = std::max(file_.screen.width, f.left + f.width);
    int64_t h = std::max(file_.screen.height, f.top + f.height);
    if (w * h > limits_.screenPixels) return false;
    return totalPixels_ + int64_t{f.width} * f.height <= limits_.totalFramePixels;
  }

  std::span<const uint8_t> bytes_;
  GifLimits limits_;
  Cursor in_;
  GifFile file_;
  GifFrame pending_;
  bool hasGlobal_ = false;
  bool noTable_ = false;
  int64_t totalPixels_ = 0;
};

}  // namespace

bool hasGifSignature(std::span<const uint8_t> bytes) {
  if (bytes.size() < 6) return false;
  auto sig = bytes.first(6);
  return equalsIgnoringCase(sig, "gif89a") || equalsIgnoringCase(sig, "gif87a");
}

GifFile ReadGifFile(std::span<const uint8_t> bytes, const GifLimits& limits) {
  return Walk(bytes, limits).run();
}

}  // namespace zq::gif
