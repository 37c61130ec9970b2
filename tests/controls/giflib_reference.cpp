/*
 * Turns GIF bytes in memory into plain frames through giflib, then plays those frames onto a
 * screen to give the expected picture after each one. decodeWithGiflib feeds giflib through a read
 * callback and copies out what it needs before closing the handle, so the result owns its data.
 * composite works on that result alone and relies on its width and height covering every frame's
 * rectangle.
 */
#include "controls/giflib_reference.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

namespace zq::gif::reference {
namespace {

// pos stays at or below the size of bytes, so the subtraction in readFromMemory cannot wrap.
struct Source {
  std::span<const uint8_t> bytes;
  size_t pos = 0;
};

// At the end of the input it returns fewer bytes than asked, which giflib takes as a read error.
int readFromMemory(GifFileType* gif, GifByteType* to, int n) {
  auto* src = static_cast<Source*>(gif->UserData);
  size_t take = std::min<size_t>(n, src->bytes.size() - src->pos);
  std::memcpy(to, src->bytes.data() + src->pos, take);
  src->pos += take;
  return static_cast<int>(take);
}

// giflib stores an extension's sub-blocks as separate consecutive entries, so the count sits in
// the entry after the name. It is low byte first: 44 and 1 give 44 + 256 = 300. A file without the
// extension gives 0, the same as a stored 0.
int loopsOf(const SavedImage& image) {
  for (int i = 0; i + 1 < image.ExtensionBlockCount; ++i) {
    const ExtensionBlock& b = image.ExtensionBlocks[i];
    const ExtensionBlock& sub = image.ExtensionBlocks[i + 1];
    if (b.Function == APPLICATION_EXT_FUNC_CODE && b.ByteCount == 11 &&
        std::memcmp(b.Bytes, "NETSCAPE2.0", 11) == 0 && sub.ByteCount == 3)
      return sub.Bytes[1] | (sub.Bytes[2] << 8);
  }
  return 0;
}

}  // namespace

std::optional<Gif> decodeWithGiflib(std::span<const uint8_t> bytes) {
  Source src{bytes};
  int error = 0;
  GifFileType* gif = DGifOpen(&src, readFromMemory, &error);
  if (!gif) return std::nullopt;
  std::optional<Gif> out;
  if (DGifSlurp(gif) == GIF_OK) {
    out.emplace();
    for (int i = 0; i < gif->ImageCount; ++i) {
      const SavedImage& image = gif->SavedImages[i];
      const GifImageDesc& d = image.ImageDesc;
      Frame f;
      f.left = d.Left;
      f.top = d.Top;
      f.width = d.Width;
      f.height = d.Height;
      // Copied because DGifCloseFile frees the raster.
      f.indices.assign(image.RasterBits, image.RasterBits + size_t(d.Width) * d.Height);
      const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
      for (int c = 0; map && c < map->ColorCount; ++c)
        f.colors.push_back((uint32_t(map->Colors[c].Red) << 16) |
                           (uint32_t(map->Colors[c].Green) << 8) | map->Colors[c].Blue);
      GraphicsControlBlock gcb;
      // Without a control block the frame keeps its defaults: no transparent index, disposal 0, no
      // delay.
      if (DGifSavedExtensionToGCB(gif, i, &gcb) == GIF_OK) {
        f.transparent = gcb.TransparentColor;
        f.disposal = gcb.DisposalMode;
        f.delayCs = gcb.DelayTime;
      }
      if (i == 0) out->loops = loopsOf(image);
      // The union is measured from the origin: a frame at left 10 and 20 wide needs a width of 30.
      out->width = std::max(out->width, f.left + f.width);
      out->height = std::max(out->height, f.top + f.height);
      out->frames.push_back(std::move(f));
    }
  }
  DGifCloseFile(gif, &error);
  return out;
}

std::vector<std::vector<uint32_t>> composite(const Gif& gif) {
  const int w = gif.width;
  const int h = gif.height;
  std::vector<std::vector<uint32_t>> shown;
  std::vector<uint32_t> screen(size_t(w) * h, 0);
  std::vector<uint32_t> beforePrevious;
  for (size_t k = 0; k < gif.frames.size(); ++k) {
    const Frame& f = gif.frames[k];
    if (k > 0) {
      const Frame& p = gif.frames[k - 1];
      // k == 1 means p is the first frame, which has no earlier picture to go back to.
      int disposal = (p.disposal > 3 || (p.disposal == 3 && k == 1)) ? 0 : p.disposal;
      if (disposal == 2) {
        for (int y = p.top; y < p.top + p.height; ++y)
          for (int x = p.left; x < p.left + p.width; ++x) screen[size_t(y) * w + x] = 0;
      } else if (disposal == 3) {
        screen = beforePrevious;
      }
    }
    // Saved after the disposal and before drawing, so the next round can undo this frame. With A,
    // then B of disposal 3, then C, the copy made at B holds A, and C is drawn over A.
    beforePrevious = screen;
    for (int y = 0; y < f.height; ++y) {
      for (int x = 0; x < f.width; ++x) {
        int i = f.indices[size_t(y) * f.width + x];
        // A transparent value of -1 matches no index, so such a frame draws every pixel.
        if (i == f.transparent) continue;
        uint32_t rgb = size_t(i) < f.colors.size() ? f.colors[i] : 0;
        screen[size_t(f.top + y) * w + f.left + x] = 0xFF000000u | rgb;
      }
    }
    shown.push_back(screen);
  }
  return shown;
}

}  // namespace zq::gif::reference
