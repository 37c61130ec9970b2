#pragma once
// The one table of the program's pictures: resource type and id (or design name), what it
// shows, its size, the part of the program that uses it, and how it is drawn.
#include <QImage>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

namespace artgen {

enum class Format { Gif, Jpeg, Png, IndexedPng };

struct Art {
  std::vector<QImage> frames;  // one for a still picture
  int delayCs = 0;             // frame time of an animation, hundredths of a second
};

struct ArtEntry {
  QString type;  // "GIF", "CUSTOM" (sprite sheets) or "DESIGN" (form pictures)
  QString name;  // the numeric id, or the design picture's form.control name
  QString what;
  QSize size;
  QString part;
  Format format = Format::Gif;
  std::function<Art()> draw;
};

std::vector<ArtEntry> artTable();

}  // namespace artgen
