/*
 * Routes each server frame by its command code to the table messages, the match service or the
 * item plug-in. A fresh frame has its stamp stored before routing, so a handler that sends
 * something finds the current stamp in CurSeqNum; a late frame skips that step. Several branches
 * read the frame from link.Msg rather than from info, so both must describe the same message when
 * either entry is called.
 */
#include "link/dispatcher.h"

#include "core/client.h"
#include "core/commands.h"
#include "core/reentry_guard.h"

namespace zq {

void Dispatcher::takeStamp() {
  const uint8_t code = c_.link.Msg[kFrameCmd];
  // The reconnect reply and the match and prize messages carry no stamp of the game.
  if (code == Cmd29_ReconnectAck || (code >= 71 && code <= 99)) return;
  // LoginSender copies these two bytes into the login frame it sends.
  c_.link.CurSeqNum = {c_.link.Msg[kFrameStamp], c_.link.Msg[kFrameStamp + 1]};
}

// Passes on the whole raw frame, and drops it without notice while the plug-in is not up.
void Dispatcher::toPlugin() {
  if (c_.items.pluginUp()) c_.items.Prop_GameDll->Rec_MSG(c_.link.Msg);
}

void Dispatcher::DealMsg(MsgInfo& info) {
  const ReentryGuard guard(this, "Dispatcher::DealMsg");
  takeStamp();
  route(info);
}

// The caller must have put the late frame back into link.Msg, since the match and plug-in branches
// read it there.
void Dispatcher::DealLateMsg(MsgInfo& info) {
  const ReentryGuard guard(this, "Dispatcher::DealMsg");
  route(info);
}

void Dispatcher::route(MsgInfo& info) {
  ServerMessages& m = *c_.services.messages;
  switch (info.cmd) {
    case Cmd1_FaPai:
      m.Cmd1_FaPai(info);
      return;
    case Cmd2_DaPai:
      m.Cmd2_DaPai(info);
      return;
    case Cmd3_SeatName:
      m.Cmd3_SeatName(info);
      return;
    case Cmd4_NewHand:
      m.Cmd4_NewHand(info);
      return;
    case Cmd5_MoPai:
      m.Cmd5_MoPai(info);
      return;
    case Cmd6_Prompt:
      m.Cmd6_Prompt(info);
      return;
    case Cmd7_Operate:
      m.Cmd7_Operate(info);
      return;
    case Cmd9_Result:
      m.Cmd9_Result(info);
      return;
    case Cmd13_Animation:
      m.Cmd13_Animation(info);
      return;
    case Cmd15_LiangPai:
      m.Cmd15_LiangPai(info);
      return;
    case Cmd16_TableState:
      m.Cmd16_TableState(info);
      return;
    case Cmd17_Settle:
      m.Cmd17_Settle(info);
      return;
    case Cmd18_Login:
      m.Cmd18_Login(info);
      return;
    case Cmd19_Chat:
      return;  // the decoder has handed it to the chat receipt already
    case Cmd20_UserInfo:
      m.Cmd20_UserInfo(info);
      return;
    case Cmd21_UserLeave:
      m.Cmd21_UserLeave(info);
      return;
    case Cmd22_NoticeExit:
      m.Cmd22_NoticeExit(info);
      return;
    case Cmd23_UserReady:
      m.Cmd23_UserReady(info);
      return;
    case Cmd29_ReconnectAck:
      m.Cmd29_ReconnectAck(info);
      return;
    case Cmd40_Snapshot:
      m.Cmd40_Snapshot(info);
      return;
    case Cmd41_HandInfo:
      m.Cmd41_HandInfo(info);
      return;
    case Cmd44_PropMsg:
    case Cmd45_UseProp:
      toPlugin();
      return;
    case Cmd46_PropScore:
      // Without a loaded plug-in the score is dropped and Prop_ScoreReady stays as it was.
      // Otherwise the flag is set before the plug-in sees the frame.
      if (c_.items.Prop_GameDllState >= 1) {
        c_.items.Prop_ScoreReady = true;
        toPlugin();
      }
      return;
    case Cmd47_TableMatchScore:
      c_.services.match->MsgDecode_47(c_.link.Msg);
      return;
    default:
      // Code 71 lies outside this range and goes on to the plug-in, although takeStamp leaves its
      // stamp alone just as it does for 72 to 99.
      if (info.cmd >= 72 && info.cmd <= 99) {
        c_.services.match->MsgDecode_Match(c_.link.Msg);
        return;
      }
      toPlugin();  // the plug-in receives every code without a branch of its own
  }
}

}  // namespace zq
