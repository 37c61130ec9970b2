#pragma once
// The chat relay: a client's chat frame (command 19) goes to every client at the table, its
// sender's own connection included, which is how a sender sees its line; the robots now and
// then say a quick phrase or show an emoticon.
#include <QString>
#include <random>

#include "frame.h"

namespace tablesim {

// Chat kinds (value 0) and the sizes of what their value 3 numbers.
constexpr int kChatText = 0, kChatPhrase = 1, kChatVoice = 2, kChatEmoticon = 3;
constexpr int kEmoticons = 18;

// What is wrong with a client's chat frame, or nothing: a kind 0..3, a number fitting its kind,
// the sender's own seat bit (or 0 from a client that has not seen a hand yet), a text and an
// account only where the kind has them.
QString checkChat(const Frame& f, int senderBit);

// The frame as the server relays it: as the client sent it with the sender's seat bit, the
// stamp left to the session.
Frame relayedChat(const Frame& f, int senderBit);

// A robot's chat: a quick phrase (its line "nick说道: phrase", row 1..3) or an emoticon
// (1..18), with the robot's account in the sender field.
Frame robotChat(int seatBit, const QByteArray& nick, const QByteArray& account, std::mt19937& rng);

}  // namespace tablesim
