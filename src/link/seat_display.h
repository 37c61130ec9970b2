#pragma once
// Steps on the seats and the table that the player-info, table-state and leaving messages
// share.
#include <QString>
#include <cstdint>

namespace zq {

class Client;
struct GameData;

// The wealth multiplier badge lbwealth with Imgwealth shows the number: font size and place by
// the screen scale and by whether the number has three digits.
void showWealthBadge(Client& c, int32_t shown);
void hideWealthBadge(Client& c);

// Another seat (view 1..3) emptied: ready marker, avatar picture, name, gold and level gone,
// its account and the player record's texts, numbers and VIP level cleared, its VIP badge
// hidden and stopped. The system lines are the caller's.
void emptySeat(Client& c, int view);

// The seat-change display ended: its strip, text and page hidden, nothing waiting to start.
void endShuffleDisplay(Client& c);

// The start-of-hand animation stopped: pictures hidden, timer off at frame 0.
void stopHandAnimation(Client& c);

// The dealer's seat (ZhuangSeat) marked as dealer, and the wall broken again where the hand's
// dice broke it; nothing when the dealer's seat bit is none or sits at no seat.
void markDealerAndBreakWall(GameData& g);

// The table cleared for the next hand, the rings left as they are.
void clearTableForNextHand(Client& c);

// The main window in its normal state and in front, the hall window put away behind it.
void bringTableForward(Client& c);

// The local time as "h:m:s", numbers without leading zeros.
QString clockText(Client& c);

// The random seat change: its strip and first text in front, its timer running, and the
// advertisement page beside it.
void startShuffle(Client& c, const QString& firstText, const QString& adUrl);

// A random seat change announced for this table starts with the own ready: every seat's seat
// bit cleared, the seat-change display started, nothing waiting any more. Nothing when none is
// announced (ShuffleWait and RandSeat not both set).
void startWaitingSeatChange(Client& c);

// A spectator's table ended because a player left: the box "有用户退出，旁观结束！" and the end
// of the program. Callers return right after it.
void endSpectating(Client& c);

}  // namespace zq
