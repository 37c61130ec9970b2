#pragma once
// Frames in and out: packing records into the send ring, receiving socket bytes into the
// receive ring, and decoding one frame at a time out of it.
#include <QByteArrayView>
#include <functional>

#include "common/game_data.h"
#include "core/link_data.h"
#include "platform/platform.h"

namespace zq {

class FrameLink {
 public:
  FrameLink(LinkData& link, GameData& game, Platform& platform);

  // Empties both rings.
  void InitBuffer();
  // Drops the bytes of a frame that the receive ring holds only in part (the link broke in its
  // middle): the next connection's stream starts on a frame boundary. Whole frames stay.
  void DropPartialFrame();
  // Packs a record into a frame and queues it. A chat record with no ChatText queues nothing.
  // Returns false when nothing was queued (empty chat text, or the send ring is full: the
  // frames already queued are kept and the new one is refused).
  bool SendMsg(MsgInfo& info);
  // Stamps a complete frame (the caller's copy too) and queues it; false when the ring is full.
  bool QueueRawPacket(NetPacket& frame);
  // Decodes the frame at the head of the receive ring into Msg and RecvInfo and moves the
  // read index one frame on. Does nothing and returns false when less than a frame waits.
  bool jiema();

  // Appends bytes of the game stream to the receive ring and starts the receive job's wait;
  // an overflow takes the fatal end and returns false.
  bool ReceiveGameBytes(QByteArrayView bytes);

  // Socket events.
  void MainForm_Winsock1_DataArrival(int64_t bytesTotal);
  void MainForm_Winsock1_Close();

  // Called for every chat frame decoded (Msg and RecvInfo hold it).
  std::function<void()> onChatFrame;
  // Called once after bytes arrived for the proxy exchange.
  std::function<void()> onProxyReply;

 private:
  bool appendToSendRing(const NetPacket& frame);
  void armSendJob();
  void packChat(MsgInfo& info, NetPacket& frame);

  LinkData& link_;
  GameData& game_;
  Platform& platform_;
};

}  // namespace zq
