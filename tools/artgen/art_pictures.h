#pragma once
// The pictures of the table and its windows other than tiles, drawn to size.
#include <QImage>
#include <QString>
#include <vector>

#include "paint_kit.h"

namespace artgen {

QImage logo(const QString& text, QColor ground, int w, int h);
// Compass with the own seat (0 North, 1 West, 2 South, 3 East) at the bottom.
QImage compass(int ownIndex, int size);
QImage dieFace(int n, int size);
QImage dieTumbling(int frame, int size);
QImage claimButton(const QString& word, Look look, Tone tone, int w, int h);
QImage actionWord(const QString& word, int w, int h);
QImage avatar(int index, bool female, int w, int h);
QImage bubbleWord(const QString& word, int w, int h);
QImage stamp(const QString& word, QColor colour, int w, int h);
// A button without a caption (the control draws its own); white ground outside the shape.
QImage captionlessButton(int w, int h, Look look, Tone tone);
QImage darkTab(int w, int h);
QImage matchRow(int w, int h, bool lit);
QImage pagerStrip(int w, int h, int lit);  // lit 0 none, 1 previous, 2 next
QImage toggleTab(int w, int h, bool expanded, Look look);
QImage smileyButton(int w, int h, Look look);
QImage phraseButton(int w, int h, Look look);
QImage cigaretteIcon(int w, int h, Look look);
QImage placeholder(int w, int h);
QImage vipBadge(int level, int frame, int w, int h);
QImage vipEmblem(int level, int w, int h);
QImage vipBackground(int level, int w, int h);
QImage prize(int index, int w, int h);
// Emoticon n (1..18): the frames of one loop.
std::vector<QImage> emoticon(int n, int size);

}  // namespace artgen
