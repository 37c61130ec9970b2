/*
 * Tests the layer between the socket's byte stream and whole 272-byte frames, in both directions.
 * Outgoing messages are packed, stamped and put in the send ring; incoming bytes gather in the
 * receive ring until jiema takes out one frame and decodes it into RecvInfo. Both rings hold 512
 * frames and are tracked by a read and a write index. Until ServerLinked is set, incoming bytes go
 * to a separate proxy buffer instead. The tests look at the rings and indices directly, so they
 * depend on this layout.
 */
#include <gtest/gtest.h>

#include "core/client.h"
#include "core/commands.h"
#include "support/fakes.h"

namespace zq {
namespace {

// Builds a zeroed frame with a command and the given position and value pairs; a value is cut to
// its low byte.
NetPacket frameWith(int cmd, std::initializer_list<std::pair<int, int>> bytes = {}) {
  NetPacket f{};
  f[kFrameCmd] = static_cast<uint8_t>(cmd);
  for (auto [at, v] : bytes) f[at] = static_cast<uint8_t>(v);
  return f;
}

QByteArray raw(const NetPacket& f) {
  return QByteArray(reinterpret_cast<const char*>(f.data()), kFrameSize);
}

class FrameLinkTest : public ::testing::Test {
 protected:
  FrameLinkTest() {
    // Joins the fake socket to the frame code, so that fake.socket.receive runs the same arrival
    // handler as real data would.
    fake.socket.onDataArrival = [this](int64_t n) {
      client.frames.MainForm_Winsock1_DataArrival(n);
    };
    // Without this the received bytes would land in the proxy buffer, and jiema would find
    // nothing.
    client.link.ServerLinked = true;
  }

  // The frame at the tail of the send ring.
  NetPacket lastQueued() {
    NetPacket f;
    // The ring size is added before the subtraction because the index is unsigned: with SendWrite
    // at 0 the result is 138992, the last slot. Frames start at multiples of 272 and the ring
    // holds a whole number of them, so the copy does not run past the end.
    uint32_t at = (client.link.SendWrite + kRingSize - kFrameSize) % kRingSize;
    std::copy_n(client.link.SendBuf.begin() + at, kFrameSize, f.begin());
    return f;
  }

  // Declared before client, which is built from its platform and so needs it to exist first and be
  // destroyed last.
  test::FakePlatform fake;
  Client client{fake.platform};
};

// Each value takes two bytes from byte 8 on, high byte first: 300 becomes 01 2C at 8 and 9, and -1
// becomes FF FF at 12 and 13. Queuing also arms the send job and restarts its tick count.
TEST_F(FrameLinkTest, SendMsgPacksValuesBigEndianAndStamps) {
  client.link.CurSeqNum = {0xAB, 0xCD};
  MsgInfo m;
  m.cmd = Cmd16_TableState;
  m.Seat = 4;
  m.SeqByte = 9;
  m.value = {300, 0, -1, 1};
  ASSERT_TRUE(client.frames.SendMsg(m));
  NetPacket f = lastQueued();
  EXPECT_EQ(f[2], 0);
  EXPECT_EQ(f[3], 16);
  EXPECT_EQ(f[6], 4);
  EXPECT_EQ(f[7], 9);
  EXPECT_EQ(f[8], 0x01);
  EXPECT_EQ(f[9], 0x2C);
  EXPECT_EQ(f[12], 0xFF);
  EXPECT_EQ(f[13], 0xFF);
  EXPECT_EQ(f[15], 1);
  EXPECT_EQ(f[260], 0xAB);
  EXPECT_EQ(f[261], 0xCD);
  EXPECT_TRUE(client.link.timers.SendFlg);
  EXPECT_EQ(client.link.timers.SendTick, 0);
}

// For these two commands byte 7 takes the link's OperSeq and the caller's SeqByte is ignored; the
// table state command keeps the caller's 9.
TEST_F(FrameLinkTest, DiscardAndOperationCarryOperSeq) {
  client.link.OperSeq = 0x42;
  for (int16_t cmd : {Cmd2_DaPai, Cmd7_Operate, Cmd16_TableState}) {
    MsgInfo m;
    m.cmd = cmd;
    m.SeqByte = 9;
    client.frames.SendMsg(m);
    EXPECT_EQ(lastQueued()[7], cmd == Cmd16_TableState ? 9 : 0x42) << cmd;
  }
}

TEST_F(FrameLinkTest, ChatFrames) {
  client.game.custom[0].Name = AccountId::fromText(u"player01");
  MsgInfo m;
  m.cmd = Cmd19_Chat;

  // Empty text: nothing queued, the send job not armed.
  EXPECT_FALSE(client.frames.SendMsg(m));
  EXPECT_FALSE(client.link.timers.SendFlg);
  EXPECT_EQ(client.link.sendUnread(), 0u);

  // 150 characters: the first 100 go out; a typed line carries no name.
  client.link.ChatText = QString(150, QChar(u'x'));
  ASSERT_TRUE(client.frames.SendMsg(m));
  NetPacket f = lastQueued();
  EXPECT_EQ(f[16 + 99], 'x');
  EXPECT_EQ(f[16 + 100], 0);
  EXPECT_EQ(f[217], 0);
  // The text is used up by a successful send, which is why it is set again before each of the next
  // ones.
  EXPECT_TRUE(client.link.ChatText.isEmpty());

  // 100 GBK characters fill bytes 16..215; a phrase carries the own name from 217.
  client.link.ChatText = QString(120, QChar(u'中'));
  m.value[0] = ChatKind_Phrase;
  ASSERT_TRUE(client.frames.SendMsg(m));
  f = lastQueued();
  EXPECT_EQ(f[214], 0xD6);
  EXPECT_EQ(f[215], 0xD0);
  EXPECT_EQ(f[216], 0);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&f[217]), 8), QByteArray("player01"));

  // A name longer than its 16-byte field is cut to it.
  client.game.custom[0].Name = AccountId::fromBytes(QByteArray(30, 'n'));
  client.link.ChatText = QStringLiteral("hi");
  client.frames.SendMsg(m);
  f = lastQueued();
  // The name field runs from 217 to 232, so the sixteenth n is its last byte and 233 stays zero.
  EXPECT_EQ(f[232], 'n');
  EXPECT_EQ(f[233], 0);

  // One NUL character is a text: a frame with byte 16 = 0.
  client.link.ChatText = QString(QChar(0));
  EXPECT_TRUE(client.frames.SendMsg(m));
}

// The stamp is written into the caller's own frame before it is copied to the ring, so afterwards
// both are equal.
TEST_F(FrameLinkTest, QueueRawPacketStampsTheCallersFrame) {
  client.link.CurSeqNum = {1, 2};
  NetPacket f = frameWith(45, {{100, 7}});
  ASSERT_TRUE(client.frames.QueueRawPacket(f));
  EXPECT_EQ(f[260], 1);
  EXPECT_EQ(f[261], 2);
  EXPECT_EQ(lastQueued(), f);
}

// One of the 512 slots stays free, since equal read and write indices mean an empty ring. The 511
// queued frames must survive both refusals.
TEST_F(FrameLinkTest, FullSendRingRefusesNewFramesAndKeepsQueuedOnes) {
  MsgInfo m;
  m.cmd = Cmd24_HeartBeat;
  for (int i = 0; i < kRingFrames - 1; ++i) {
    m.value[0] = static_cast<int16_t>(i);
    ASSERT_TRUE(client.frames.SendMsg(m)) << i;
  }
  m.value[0] = 999;
  EXPECT_FALSE(client.frames.SendMsg(m));
  NetPacket raw{};
  EXPECT_FALSE(client.frames.QueueRawPacket(raw));
  EXPECT_EQ(client.link.sendUnread(), static_cast<uint32_t>((kRingFrames - 1) * kFrameSize));
  // The oldest frame is still the first one.
  EXPECT_EQ(client.link.SendBuf[client.link.SendRead + 9], 0);
  // The newest accepted frame carried 510, whose low byte is 254; had the refused message been
  // written, this would be the low byte of 999.
  EXPECT_EQ(lastQueued()[9], (kRingFrames - 2) & 0xFF);
}

// Most commands read a value from its low byte alone, so 40 05 gives 5. Command 6 reads both bytes
// as a signed number, FF FE being -2, and command 17 reads both as well, 01 2C being 300. The seat
// is the low half of byte 6, so F4 gives 4.
TEST_F(FrameLinkTest, DecodesReceivedValues) {
  struct Case {
    const char* what;
    NetPacket frame;
    int cmd, seat, index, value;
  } cases[] = {
      {"low byte only", frameWith(2, {{14, 0x40}, {15, 0x05}}), 2, 0, 3, 5},
      {"prompt is signed", frameWith(6, {{8, 0xFF}, {9, 0xFE}}), 6, 0, 0, -2},
      {"prompt minimum", frameWith(6, {{8, 0x80}, {9, 0x00}}), 6, 0, 0, -32768},
      {"settle is wide", frameWith(17, {{10, 0x01}, {11, 0x2C}}), 17, 0, 1, 300},
      {"byte 2 ignored", frameWith(19, {{2, 0x01}}), 19, 0, 0, 0},
      {"seat low nibble", frameWith(5, {{6, 0xF4}}), 5, 4, 0, 0},
  };
  for (const auto& c : cases) {
    fake.socket.receive(raw(c.frame));
    ASSERT_TRUE(client.frames.jiema()) << c.what;
    EXPECT_EQ(client.link.RecvInfo.cmd, c.cmd) << c.what;
    EXPECT_EQ(client.link.RecvInfo.Seat, c.seat) << c.what;
    EXPECT_EQ(client.link.RecvInfo.value[c.index], c.value) << c.what;
    EXPECT_EQ(client.link.Msg, c.frame) << c.what;
  }
}

TEST_F(FrameLinkTest, DecodesOnlyWholeFramesAndKeepsAlignmentAcrossPieces) {
  NetPacket a = frameWith(5, {{15, 0x21}});
  NetPacket b = frameWith(2, {{15, 0x33}});
  QByteArray both = raw(a) + raw(b);
  // One byte short of a frame: jiema must refuse and leave the read index where it is, so the
  // missing byte can complete the frame later.
  fake.socket.receive(both.left(271));
  EXPECT_FALSE(client.frames.jiema());
  EXPECT_EQ(client.link.RecvRead, 0u);
  fake.socket.receive(both.mid(271, 1));
  EXPECT_TRUE(client.link.timers.RecvFlg);
  ASSERT_TRUE(client.frames.jiema());
  EXPECT_EQ(client.link.RecvInfo.value[3], 0x21);
  EXPECT_FALSE(client.frames.jiema());
  // The second frame comes in pieces of 100 and 172 bytes; the read index then stands at 544, two
  // whole frames.
  fake.socket.receive(both.mid(272, 100));
  fake.socket.receive(both.mid(372));
  ASSERT_TRUE(client.frames.jiema());
  EXPECT_EQ(client.link.RecvInfo.cmd, 2);
  EXPECT_EQ(client.link.RecvInfo.value[3], 0x33);
  EXPECT_EQ(client.link.RecvRead, 544u);
}

// The seat byte is a single bit, so 2 selects entry 1 and 8 selects entry 3. A later frame for a
// seat adds to the name already there, and a zero byte ends the text.
TEST_F(FrameLinkTest, SeatNameFramesAppendToPlayerName) {
  NetPacket f = frameWith(3, {{6, 2}, {16, 'a'}, {17, 'b'}});
  fake.socket.receive(raw(f));
  client.frames.jiema();
  f[16] = 'c';
  f[17] = 0;
  fake.socket.receive(raw(f));
  client.frames.jiema();
  EXPECT_EQ(client.game.PlayerName[1], AccountId::fromText(u"abc"));
  // A name that fills all 16 bytes stops there.
  NetPacket full = frameWith(3, {{6, 8}});
  std::fill(full.begin() + 16, full.begin() + 40, 'z');
  fake.socket.receive(raw(full));
  client.frames.jiema();
  EXPECT_EQ(client.game.PlayerName[3].bytes(), QByteArray(16, 'z'));
}

TEST_F(FrameLinkTest, ChatFramesGoToTheReceipt) {
  int chats = 0;
  client.frames.onChatFrame = [&] { ++chats; };
  fake.socket.receive(raw(frameWith(19)) + raw(frameWith(5)));
  client.frames.jiema();
  client.frames.jiema();
  EXPECT_EQ(chats, 1);
}

// As in the send ring, one byte must stay free to tell full from empty. The byte that would fill
// it ends in a fatal call.
TEST_F(FrameLinkTest, ReceiveRingHoldsAtMost139263UnreadBytes) {
  fake.socket.receive(QByteArray(kRingSize - 1, 'x'));
  EXPECT_TRUE(fake.process.fatalCalls.empty());
  EXPECT_EQ(client.link.recvUnread(), static_cast<uint32_t>(kRingSize - 1));
  fake.socket.receive(QByteArray(1, 'y'));
  EXPECT_EQ(fake.process.fatalCalls, std::vector<bool>{true});
}

// Each of the 517 frames is read as soon as it arrives, so the ring does not fill while its
// indices pass the end. Five frames into the second round, the read index is 1360.
TEST_F(FrameLinkTest, RingWrapsAroundKeepingFrames) {
  // Drain 511 frames, then send more so the write index wraps past the end.
  for (int i = 0; i < kRingFrames + 5; ++i) {
    NetPacket f = frameWith(5, {{15, i & 0xFF}, {14, i >> 8}});
    fake.socket.receive(raw(f));
    ASSERT_TRUE(client.frames.jiema());
    EXPECT_EQ(client.link.Msg[15], i & 0xFF);
  }
  EXPECT_TRUE(fake.process.fatalCalls.empty());
  EXPECT_EQ(client.link.RecvRead, static_cast<uint32_t>(5 * kFrameSize));
}

TEST_F(FrameLinkTest, ProxyBytesGoToTheProxyBufferUntilLinked) {
  client.link.ServerLinked = false;
  int replies = 0;
  client.frames.onProxyReply = [&] { ++replies; };
  fake.socket.receive(QByteArray("\x05\x00", 2));
  EXPECT_EQ(replies, 1);
  EXPECT_EQ(client.link.ProxyRecvNum, 2u);
  EXPECT_EQ(client.link.recvUnread(), 0u);
  // Two bytes are already held, so a full buffer's worth more cannot fit and leads to a fatal
  // call.
  fake.socket.receive(QByteArray(kProxyRecvSize, 'p'));
  EXPECT_EQ(fake.process.fatalCalls, std::vector<bool>{true});
}

TEST_F(FrameLinkTest, InitBufferEmptiesBothRings) {
  MsgInfo m;
  client.frames.SendMsg(m);
  // 300 bytes are one frame and a piece of the next. Setting the indices back to 0 drops that
  // piece too, so the next connection starts on a frame boundary.
  fake.socket.receive(QByteArray(300, 'x'));
  client.frames.InitBuffer();
  EXPECT_EQ(client.link.recvUnread(), 0u);
  EXPECT_EQ(client.link.sendUnread(), 0u);
  EXPECT_EQ(client.link.RecvRead, 0u);
  EXPECT_EQ(client.link.SendWrite, 0u);
}

TEST_F(FrameLinkTest, CloseEventClosesTheSocket) {
  fake.socket.setState(SocketState::Connected);
  client.frames.MainForm_Winsock1_Close();
  EXPECT_EQ(fake.socket.closes, 1);
  EXPECT_EQ(fake.socket.state(), SocketState::Closed);
}

}  // namespace
}  // namespace zq
