#pragma once
// The pictures of the sample goods catalogue (src/items/goods/sample_iteminfo.xml): one 48 x 48
// GIF per goods, named by the catalogue's sid1. They are files the table server hands out
// over HTTP, not compiled-in resources.
#include <QImage>
#include <QString>

namespace artgen {

// Writes <folder>/<sid1>.gif for every sample goods; false when a file cannot be written.
bool writeGoodsPictures(const QString& folder);

// The goods window's design (435 x 310): the panel with its title, the cells' area, and a dark
// detail pane on the right where the near-white description text stands out.
QImage goodsWindowDesign(int w, int h);

}  // namespace artgen
