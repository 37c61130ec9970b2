#pragma once
// Design pictures of the forms (backgrounds, frames, panels) and the PNG sprite sheets.
#include <QImage>
#include <QString>
#include <vector>

namespace artgen {

QImage windowSkin(int w, int h);
QImage captionButton(bool close, int state, int w, int h);  // state 1 normal, 2 hover, 3 pressed
QImage windowIcon(int size);
QImage tableCloth(int w, int h, bool matchTable = false);
// The table with its seat panels and bottom bar, for the main window.
QImage tableBackground(int w, int h);
QImage cornerBird(int w, int h);
QImage countdownClock(int w, int h);
QImage wildTilePanel(int w, int h);
QImage readyMark(int w, int h);
QImage dealerMark(int w, int h);
QImage strip(int w, int h);
QImage wordBadge(const QString& word, int w, int h);
QImage startAnimation(int frame, int w, int h);
QImage actionBubble(int view, int w, int h);
QImage tilePointer(int size);
QImage prizeBar(int w, int h);
QImage prizeRanking(int w, int h);
QImage matchPanel(const QString& title, int w, int h);
// The ranking panel: the match panel with the captions of the own place, score and gap.
QImage rankingPanel(int w, int h);
QImage lastMatchBox(int w, int h);
QImage scoreBoard(int w, int h);
QImage matchInfoPanel(int w, int h);
QImage historyBoard(int w, int h);
QImage ruleWindow(int w, int h);
// The sound settings, with its four option labels one under the other.
QImage soundSettings(int w, int h);
QImage headerPanel(const QString& title, int w, int h);  // chat log, quick replies
QImage emoticonPicker(int w, int h);
// Speech bubble of seat view 0..3, transparent outside its outline (pixel (0, 0) included).
QImage speakBox(int view, int w, int h);
QImage selectionFrame(int w, int h);

// Sprite sheets.
QImage digitSheet(int cellW, int cellH, bool jade);
QImage prizeBanner(int w, int cellH, int frames);
QImage jadeFinished(int cell, int across);
QImage jadeAmountFrame(int w, int h);

}  // namespace artgen
