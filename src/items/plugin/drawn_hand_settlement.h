#pragma once
// The settlement screen of a hand that ended without a winner while the item plug-in was on:
// the score board and history get "黄  庄" with the plug-in's extra lines and gold of each
// seat, the hand record is written and the next-hand countdown starts.
namespace zq {

class Client;

void ShowBaoResult(Client& c);

}  // namespace zq
