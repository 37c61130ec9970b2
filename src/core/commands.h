/*
 * Names the command numbers that tell frames apart and the kinds of a chat frame, as unscoped
 * 16-bit enums that convert to integers without a cast.
 */
#pragma once
// Command codes of the 272-byte frames (frame byte 3).
#include <cstdint>

namespace zq {

// The values are part of the frame format, so each is written out and the gaps stay; renumbering
// one would change what a sent frame means.
enum Cmd : int16_t {
  Cmd1_FaPai = 1,
  Cmd2_DaPai = 2,
  Cmd3_SeatName = 3,
  Cmd4_NewHand = 4,
  Cmd5_MoPai = 5,
  Cmd6_Prompt = 6,
  Cmd7_Operate = 7,
  Cmd9_Result = 9,
  Cmd13_Animation = 13,
  Cmd15_LiangPai = 15,
  Cmd16_TableState = 16,
  Cmd17_Settle = 17,
  Cmd18_Login = 18,
  Cmd19_Chat = 19,
  Cmd20_UserInfo = 20,
  Cmd21_UserLeave = 21,
  Cmd22_NoticeExit = 22,
  Cmd23_UserReady = 23,
  Cmd24_HeartBeat = 24,
  Cmd28_Reconnect = 28,
  Cmd29_ReconnectAck = 29,
  Cmd40_Snapshot = 40,
  Cmd41_HandInfo = 41,
  Cmd44_PropMsg = 44,
  Cmd45_UseProp = 45,
  Cmd46_PropScore = 46,
  Cmd47_TableMatchScore = 47,
  Cmd72_SignUp = 72,
  Cmd85_MyGoods = 85,
  Cmd86_GoodsUpdate = 86,
  Cmd91_MyGold = 91,
  Cmd92_SeatGold = 92,
  Cmd95_PrizeInfo = 95,
};

// Kinds of a chat frame (value 0 of command 19).
enum ChatKind : int16_t {
  ChatKind_Text = 0,
  ChatKind_Phrase = 1,
  ChatKind_Voice = 2,
  ChatKind_Emoticon = 3,
};

}  // namespace zq
