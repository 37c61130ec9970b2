#pragma once
// The shared look of every picture: one font, one set of colours, and the few shapes that
// buttons, panels and badges are made of.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

namespace artgen {

inline constexpr const char* kFontFamily = "WenQuanYi Micro Hei";

// Colours of the set.
namespace ink {
inline const QColor felt{31, 110, 76};  // table cloth
inline const QColor feltDark{18, 74, 50};
inline const QColor wood{112, 62, 28};  // frames
inline const QColor woodDark{70, 36, 14};
inline const QColor gold{236, 194, 92};
inline const QColor goldDark{170, 122, 36};
inline const QColor paper{255, 247, 226};  // panel insides
inline const QColor paperEdge{222, 196, 150};
inline const QColor red{196, 38, 30};        // the red of tiles and warm buttons
inline const QColor tileGreen{22, 128, 74};  // bamboo, back of the tiles
inline const QColor tileBlue{24, 70, 150};   // dots, numerals
inline const QColor text{60, 36, 20};
inline const QColor grey{150, 150, 150};
}  // namespace ink

// Button looks in the order the tables list them.
enum class Look { Normal, Hover, Disabled };

// Colour families of buttons.
enum class Tone { Warm, Jade, Gold, Blue, Wood };

QFont uiFont(double pixelSize, bool bold = true);
QImage canvas(int w, int h, QColor fill = Qt::transparent);
void antialias(QPainter& p);

// Text centred in `r`, shrunk until it fits (never below 6 px).
void fittedText(QPainter& p, const QRectF& r, const QString& text, QColor colour, double maxPx,
                bool bold = true, int align = Qt::AlignCenter);
// Text with a one-pixel dark outline, for captions on busy grounds.
void outlinedText(QPainter& p, const QRectF& r, const QString& text, QColor fill, QColor outline,
                  double px, int align = Qt::AlignCenter);

// A rounded button with its caption.
QImage button(int w, int h, const QString& caption, Look look, Tone tone = Tone::Warm,
              double radius = 6);
// A button shape drawn into an existing painter.
void buttonFace(QPainter& p, const QRectF& r, Look look, Tone tone, double radius);

// Arrow buttons: direction 'l', 'r', 'u', 'd'.
QImage arrowButton(int w, int h, char direction, Look look, Tone tone = Tone::Wood);
// A round close button with a cross.
QImage closeButton(int w, int h, Look look);

// A panel: paper inside a wooden frame, with an optional title on a band at the top.
QImage panel(int w, int h, const QString& title = {}, double titleBand = 30);
// The same frame with a dark ground inside, for white or coloured text.
QImage darkPanel(int w, int h, const QString& title, double titleBand);
void panelInto(QPainter& p, const QRectF& r, const QString& title, double titleBand);
// A framed inset box inside a panel.
void insetBox(QPainter& p, const QRectF& r, QColor fill = QColor(255, 252, 240));

// The table cloth: felt with a faint weave, a darker rim.
void feltInto(QPainter& p, const QRectF& r);

}  // namespace artgen
