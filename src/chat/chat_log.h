#pragma once
// The chat log window Talk: its lines, and the Alt then C latch that the table's keys share.
#include <QString>
#include <cstdint>

namespace zq {

class Client;
struct GameData;
struct TalkModel;

// Display widths of the log's lines: system texts and chat lines.
inline constexpr int kSysLineWidth = 44;
inline constexpr int kChatLineWidth = 46;

// The text wrapped into the log by display width, each line after one blank, and the log
// scrolled to its last line (the window follows its list to the end).
void addToChatLog(TalkModel& talk, const QString& text, int width);

// The latch of Alt and C pressed one after the other: Alt sets the first half, C the second,
// any other key clears both. True when both are set; the latch is then cleared.
bool altThenCLatch(GameData& g, int16_t keyCode);

// The log's own handlers: Alt then C in the list and a click on the header strip hide it.
void Talk_Text1_KeyDown(Client& c, int16_t keyCode);
void Talk_Label1_Click(Client& c);

}  // namespace zq
