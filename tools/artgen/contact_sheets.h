#pragma once
// Contact sheets: the generated pictures laid out in titled rows on the table's green, for a
// person to look over. Not used by the build.
#include <QDir>
#include <QImage>
#include <functional>
#include <vector>

#include "art_table.h"

namespace artgen {

// How the program shows an entry's picture (its file, decoded).
using PictureOf = std::function<QImage(const ArtEntry&)>;

// Writes contact_sheet_tiles.png, contact_sheet_buttons.png, contact_sheet_other.png and
// contact_sheet_design.png into `dir`; false when one cannot be written.
bool writeContactSheets(const std::vector<ArtEntry>& table, const PictureOf& pictureOf,
                        const QDir& dir);

}  // namespace artgen
