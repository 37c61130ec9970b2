#pragma once
// The player-info frame (command 20): its decoder into a player record and the values the
// seating reads from it, the avatar index of an avatar code, and the voices given at seating.
#include <QString>
#include <cstdint>
#include <functional>

#include "common/game_data.h"
#include "core/net_packet.h"

namespace zq {

// Fills every field the frame carries into Dinfo; uage, which the frame does not carry, keeps
// its value. Texts are GBK; numbers little-endian and unsigned.
void GetUserinfo(UserInfo& Dinfo, const NetPacket& frame);

// The account id of the frame's player: the bytes of 168..183 up to the first zero byte.
AccountId UserinfoAccount(const NetPacket& frame);

// The wealth multiplier of the frame (bytes 234..237); 0 when its highest byte is 0x80 or more,
// which no multiplier can be.
int32_t UserinfoWealth(const NetPacket& frame);

// Avatar picture index 0..19 of an avatar code: "m" or "w" and the number 1..10 ("m1" is 0,
// "w1" is 10); numbers above 10 take the first picture of their set. A code of another length,
// or whose number is not decimal or below 1, gives 0.
int16_t AvatarIndex(const QString& uface);

// The voices of the four seats at seating: each woman and each man gets a voice slot of their
// own, drawn with `random` (uniform in [0, 1)), and the dialect, role and age codes that name
// that slot's voice files; SavedRole keeps the roles.
void AssignSeatVoices(GameData& g, const std::function<double()>& random);

}  // namespace zq
