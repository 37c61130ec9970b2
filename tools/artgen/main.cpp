// artgen: draws every picture of the program and writes them as resources.
//
//   artgen <folder>   writes <folder>/<type>/<name>.<ext> for every row of the art table, the
//                     resource list art.qrc (":/<type>/<name>") and the table art_table.tsv
//   artgen --list     prints the table: type, name, width, height, Part, what it shows
//   artgen --contact-sheets <folder>
//                     writes contact sheets of the pictures into <folder> for a person to look
//                     over (contact_sheet_tiles.png, _buttons, _other and _design)
//   artgen --goods <folder>
//                     writes the pictures of the sample goods catalogue into <folder>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

#include "art_table.h"
#include "contact_sheets.h"
#include "gif_out.h"
#include "goods_pictures.h"
#include "paint_kit.h"

namespace {

const char* extensionOf(artgen::Format f) {
  switch (f) {
    case artgen::Format::Gif:
      return "gif";
    case artgen::Format::Jpeg:
      return "jpg";
    default:
      return "png";
  }
}

QByteArray encode(const artgen::ArtEntry& e, const artgen::Art& art) {
  using artgen::Format;
  if (e.format == Format::Gif) {
    const std::vector<uint8_t> bytes = artgen::toGif(art.frames, art.delayCs);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
  }
  QImage image = art.frames.front();
  const char* format = "PNG";
  int quality = -1;
  if (e.format == Format::Jpeg) {
    // A JPEG has no transparency: the picture lies on the table's green.
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(artgen::ink::felt);
    QPainter(&flat).drawImage(0, 0, image);
    image = flat;
    format = "JPEG";
    quality = 92;
  } else if (e.format == Format::IndexedPng) {
    image = artgen::toIndexed(image);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, format, quality)) return {};
  return bytes;
}

QString line(const artgen::ArtEntry& e) {
  return QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6")
      .arg(e.type, e.name)
      .arg(e.size.width())
      .arg(e.size.height())
      .arg(e.part, e.what);
}

bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  const bool sheets = args.size() == 2 && args[0] == "--contact-sheets";
  const bool goods = args.size() == 2 && args[0] == "--goods";
  if (args.size() != 1 && !sheets && !goods) {
    std::fprintf(stderr,
                 "usage: artgen <folder> | artgen --list | artgen --contact-sheets <folder> | "
                 "artgen --goods <folder>\n");
    return 2;
  }
  const std::vector<artgen::ArtEntry> table = artgen::artTable();
  QTextStream out(stdout);
  if (args[0] == "--list") {
    for (const auto& e : table) out << line(e) << '\n';
    return 0;
  }
  // Without the Chinese font every caption would be drawn as boxes.
  if (!QFontDatabase::families().contains(artgen::kFontFamily)) {
    std::fprintf(stderr, "artgen: the font %s is missing (scripts/setup installs it)\n",
                 artgen::kFontFamily);
    return 1;
  }
  if (goods) {
    if (artgen::writeGoodsPictures(args[1])) return 0;
    std::fprintf(stderr, "artgen: cannot write the goods pictures into %s\n", qPrintable(args[1]));
    return 1;
  }
  if (sheets) {
    const QDir dir(args[1]);
    if (!dir.mkpath(".")) {
      std::fprintf(stderr, "artgen: cannot make %s\n", qPrintable(args[1]));
      return 1;
    }
    const auto shown = [](const artgen::ArtEntry& e) {
      return QImage::fromData(encode(e, e.draw()));
    };
    return artgen::writeContactSheets(table, shown, dir) ? 0 : 1;
  }

  const QDir root(args[0]);
  QString qrc = "<RCC>\n";
  QString tsv;
  QString currentType;
  for (const auto& e : table) {
    if (!root.mkpath(e.type)) {
      std::fprintf(stderr, "artgen: cannot make %s\n", qPrintable(root.filePath(e.type)));
      return 1;
    }
    const artgen::Art art = e.draw();
    for (const QImage& frame : art.frames)
      if (frame.size() != e.size) {
        std::fprintf(stderr, "artgen: %s %s drawn at %dx%d, the table says %dx%d\n",
                     qPrintable(e.type), qPrintable(e.name), frame.width(), frame.height(),
                     e.size.width(), e.size.height());
        return 1;
      }
    const QByteArray bytes = encode(e, art);
    const QString file = e.type + '/' + e.name + '.' + extensionOf(e.format);
    if (bytes.isEmpty() || !writeFile(root.filePath(file), bytes)) {
      std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(root.filePath(file)));
      return 1;
    }
    if (e.type != currentType) {
      if (!currentType.isEmpty()) qrc += "</qresource>\n";
      qrc += QStringLiteral("<qresource prefix=\"/%1\">\n").arg(e.type);
      currentType = e.type;
    }
    qrc += QStringLiteral("  <file alias=\"%1\">%2</file>\n").arg(e.name, file);
    tsv += line(e) + '\n';
  }
  qrc += "</qresource>\n</RCC>\n";
  if (!writeFile(root.filePath("art.qrc"), qrc.toUtf8()) ||
      !writeFile(root.filePath("art_table.tsv"), tsv.toUtf8())) {
    std::fprintf(stderr, "artgen: cannot write the resource list\n");
    return 1;
  }
  out << "artgen: " << table.size() << " pictures\n";
  return 0;
}
