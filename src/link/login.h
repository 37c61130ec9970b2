#pragma once
// The login frame LoginBuf and the end of a login that cannot go on. The login job and the
// login reply are branches of TableMessages (login.cpp).
#include <QString>
#include <cstdint>

#include "common/account_id.h"
#include "core/link_data.h"

namespace zq {

class Client;

// Fields of the login frame and of the login reply.
constexpr int kLoginNameAt = 16;
constexpr int kLoginNameBytes = 16;  // 16..31
constexpr int kLoginKeyAt = 32;
constexpr int kLoginKeyBytes = 228;  // 32..259
constexpr int kLoginPageAt = 16;
constexpr int kLoginPageBytes = 100;  // 16..115

// Builds the login frame once at start-up: command 18, byte 14 = 1, the account's bytes from
// byte 16 (AccountId::fromText has fitted them to the field's 16) and the hall's key from byte
// 32. The key only works whole and one byte per character: a key longer than 228 characters or
// with a character outside ASCII is refused: false, and LoginBuf stays all zero.
bool BuildLoginBuf(LinkData& link, const AccountId& account, const QString& key);

// Opens the connection of the command line's mode: directly (the main tick's login job sends
// LoginBuf once the socket is up), through the proxy client, or, for any other mode, nowhere.
void OpenConnection(Client& client);

// Ends a login that cannot go on: the hall is told the client is connecting, the first system
// list says why (reason 2: the seat is gone; any other: the login was not verified), and the
// program ends after restoring the hall. Used for the server's refusal and for a key that does
// not fit the login frame.
void LoginRefused(Client& client, int16_t reason);

}  // namespace zq
