#pragma once
// The goods catalogue: GoodsBaseDir/site<N>/iteminfo.xml read once at start-up into AllGoods,
// the quality table and the queue of pictures the picture folder GoodsBaseDir/res/ lacks.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

class QDomElement;

namespace zq {

class Files;
struct ItemsData;

// The leading number of an attribute's text (0 when there is none), rounded half to even;
// nothing when the rounded value does not fit 16 or 32 bits.
std::optional<int16_t> leadingInt16(const QString& text);
std::optional<int32_t> leadingInt32(const QString& text);

// The text of the catalogue or the jade task file, ready for the XML reader: decoded as the
// file says (xmlFileText); one that names no encoding is UTF-8, as any XML file.
QString xmlDocumentText(const QByteArray& xml);

// Thrown for an element the file readers skip, with the reason for the log.
struct XmlSkip {
  QString why;
};
// The attribute's text; XmlSkip when the element lacks it.
QString requiredAttribute(const QDomElement& e, const char* name);

// A file name the server gave, reduced to a plain name that stays inside the picture folder:
// the part after the last slash or backslash; empty when nothing usable is left.
QString safePictureName(const QString& fromServer);

// The pixels of a picture file's bytes; a null image when they are not a picture.
QImage decodeGoodsPicture(const QByteArray& bytes);

// Sets the picture folder and the catalogue path from GoodsBaseDir and GoodsSiteId, makes the
// picture folder when it is missing, and empties the picture queue.
void initGoodsPic(ItemsData& d, Files& files);

// Reads the catalogue; false when the file is missing, unreadable, not XML or gives no picture
// address. An entry that is malformed is skipped and logged; the others are kept.
bool GetAllGoods(ItemsData& d, const Files& files);

// Reads the catalogue's text (the bytes of iteminfo.xml, GBK or UTF-8 as it declares).
bool readGoodsCatalogue(ItemsData& d, const QByteArray& xml, const Files& files);

}  // namespace zq
