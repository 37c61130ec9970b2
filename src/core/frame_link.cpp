#include "core/frame_link.h"

#include <algorithm>
#include <cstring>

#include "common/tiles.h"
#include "core/commands.h"
#include "platform/process.h"
#include "platform/tcp_socket.h"
#include "platform/text_codec.h"

namespace zq {

FrameLink::FrameLink(LinkData& link, GameData& game, Platform& platform)
    : link_(link), game_(game), platform_(platform) {}

void FrameLink::InitBuffer() {
  link_.RecvRead = link_.RecvWrite = 0;
  link_.SendRead = link_.SendWrite = 0;
  link_.HeldLeaveFrames.clear();
}

void FrameLink::DropPartialFrame() {
  const uint32_t partial = link_.recvUnread() % kFrameSize;
  link_.RecvWrite = (link_.RecvWrite + kRingSize - partial) % kRingSize;
}

bool FrameLink::SendMsg(MsgInfo& info) {
  NetPacket frame{};
  packHeader(info, frame);
  if (info.cmd == Cmd19_Chat) {
    if (link_.ChatText.isEmpty()) return false;
    packChat(info, frame);
  }
  if (info.cmd == Cmd2_DaPai || info.cmd == Cmd7_Operate) frame[kFrameSeqByte] = link_.OperSeq;
  frame[kFrameStamp] = link_.CurSeqNum[0];
  frame[kFrameStamp + 1] = link_.CurSeqNum[1];
  return appendToSendRing(frame);
}

void FrameLink::packChat(MsgInfo& info, NetPacket& frame) {
  QStringView text = QStringView(link_.ChatText).left(kChatTextChars);
  gbk::encodeInto(text, std::span(frame).subspan(kChatTextAt, kChatTextBytes));
  if (info.value[0] == ChatKind_Phrase || info.value[0] == ChatKind_Voice ||
      info.value[0] == ChatKind_Emoticon) {
    // The sender field holds the account as the server knows it: the same bytes.
    const QByteArray& account = game_.custom[0].Name.bytes();
    std::copy_n(account.constData(), std::min<qsizetype>(account.size(), kChatNameBytes),
                frame.begin() + kChatNameAt);
  }
  link_.ChatText.clear();
}

bool FrameLink::QueueRawPacket(NetPacket& frame) {
  frame[kFrameStamp] = link_.CurSeqNum[0];
  frame[kFrameStamp + 1] = link_.CurSeqNum[1];
  return appendToSendRing(frame);
}

bool FrameLink::appendToSendRing(const NetPacket& frame) {
  // One frame of room always stays free: read = write means empty.
  if (link_.sendUnread() + kFrameSize > static_cast<uint32_t>(kRingSize - kFrameSize)) return false;
  // The write index moves by whole frames from 0, so a frame never wraps past the end.
  std::memcpy(link_.SendBuf.data() + link_.SendWrite, frame.data(), kFrameSize);
  link_.SendWrite = (link_.SendWrite + kFrameSize) % kRingSize;
  armSendJob();
  return true;
}

void FrameLink::armSendJob() {
  link_.timers.SendFlg = true;
  link_.timers.SendTick = 0;
}

bool FrameLink::jiema() {
  if (link_.recvUnread() < static_cast<uint32_t>(kFrameSize)) return false;
  const uint32_t start = link_.RecvRead;
  const uint32_t first = std::min<uint32_t>(kFrameSize, kRingSize - start);
  std::memcpy(link_.Msg.data(), link_.RecvBuf.data() + start, first);
  std::memcpy(link_.Msg.data() + first, link_.RecvBuf.data(), kFrameSize - first);
  // The frame counts as consumed whatever its handling below does.
  link_.RecvRead = (start + kFrameSize) % kRingSize;
  link_.RecvInfo = decodeHeader(link_.Msg);

  if (link_.RecvInfo.cmd == Cmd3_SeatName) {
    // The seat-name branch ignores a frame whose seat is not one seat bit; such a frame must not
    // leave its name behind either.
    const uint8_t seat = link_.RecvInfo.Seat;
    if (seat == 1 || seat == 2 || seat == 4 || seat == 8) {
      game_.PlayerName[Log2(seat)].append(
          AccountId::fromField(std::span(link_.Msg).subspan(kFramePayload, 16)));
    }
  } else if (link_.RecvInfo.cmd == Cmd19_Chat) {
    if (onChatFrame) onChatFrame();
  }
  return true;
}

void FrameLink::MainForm_Winsock1_DataArrival(int64_t /*bytesTotal*/) {
  const QByteArray bytes = platform_.socket.readAll();
  if (bytes.isEmpty()) return;
  if (link_.ServerLinked) {
    ReceiveGameBytes(bytes);
  } else {
    for (char c : bytes) {
      link_.ProxyRecv[link_.ProxyRecvNum] = static_cast<uint8_t>(c);
      link_.ProxyRecvNum = (link_.ProxyRecvNum + 1) % kProxyRecvSize;
      if (link_.ProxyRecvNum == link_.ProxyRecvPos) {
        platform_.process.fatalExit(true, "proxy reply: its buffer overflowed");
        return;
      }
    }
    if (onProxyReply) onProxyReply();
  }
}

bool FrameLink::ReceiveGameBytes(QByteArrayView bytes) {
  // The ring holds at most kRingSize - 1 unread bytes: the byte that would make the writer
  // reach the reader is an overflow.
  const uint32_t room = kRingSize - 1 - link_.recvUnread();
  if (static_cast<uint64_t>(bytes.size()) > room) {
    platform_.process.fatalExit(true, "receive ring overflow");
    return false;
  }
  const auto* src = reinterpret_cast<const uint8_t*>(bytes.data());
  uint32_t left = static_cast<uint32_t>(bytes.size());
  while (left > 0) {
    const uint32_t piece = std::min(left, kRingSize - link_.RecvWrite);
    std::memcpy(link_.RecvBuf.data() + link_.RecvWrite, src, piece);
    link_.RecvWrite = (link_.RecvWrite + piece) % kRingSize;
    src += piece;
    left -= piece;
  }
  link_.timers.RecvFlg = true;
  link_.timers.RecvTick = 0;
  return true;
}

void FrameLink::MainForm_Winsock1_Close() { platform_.socket.close(); }

}  // namespace zq
