// The player's own mouse on the real main window, offscreen, against the scripted server over
// loopback: a pung by the claim button, a pass by a right click on the table, and a discard by
// a click on a hand tile (with the pass that answers the open prompt first). The frames that
// reach the server are what the clicks must send, each with the prompt's stamp in byte 7.
#include <QTemporaryDir>
#include <QTest>

#include "art/art_resources.h"
#include "core/client.h"
#include "link/link.h"
#include "link/seat_display.h"
#include "link/table_messages.h"
#include "platform/qt_tcp_socket.h"
#include "support/fakes.h"
#include "support/hand_frames.h"
#include "support/script_server.h"
#include "table/hand_flow/hand_flow.h"
#include "ui/mainwindow/main_form.h"
#include "ui/mainwindow/single_instance.h"
#include "ui/mainwindow/start_up.h"

namespace zq::test {
namespace {

using ::testing::IsEmpty;
using H = ScriptedHand;

NetPacket prompt(int seat, int offered, int seq, int seconds = 15) {
  NetPacket f = handFrame(Cmd6_Prompt, seat, {offered}, {{100, seconds}});
  f[kFrameSeqByte] = static_cast<uint8_t>(seq);
  return f;
}

// An operation request or a discard: command, the own seat South, the stamp, the four values.
FrameCheck request(int cmd, int seq, std::array<int, 4> v) {
  std::vector<std::pair<int, int>> bytes = {{kFrameSeat, H::S}, {kFrameSeqByte, seq}};
  for (int k = 0; k < 4; ++k) {
    bytes.push_back({kFrameValues + 2 * k, (v[size_t(k)] >> 8) & 0xFF});
    bytes.push_back({kFrameValues + 2 * k + 1, v[size_t(k)] & 0xFF});
  }
  return [cmd, bytes](const NetPacket& f) -> QString {
    if (f[kFrameCmd] != cmd)
      return QStringLiteral("command %1, want %2").arg(f[kFrameCmd]).arg(cmd);
    for (auto [at, want] : bytes)
      if (f[size_t(at)] != want)
        return QStringLiteral("byte %1 is 0x%2, want 0x%3")
            .arg(at)
            .arg(f[size_t(at)], 0, 16)
            .arg(want, 0, 16);
    return {};
  };
}

class ClickPlayTest : public ::testing::Test {
 protected:
  ClickPlayTest() {
    initArtResources();
    form = std::make_unique<MainForm>(client);
  }

  QStringList hallLine() const {
    return {QStringLiteral("me"),
            QStringLiteral("K3y"),
            QStringLiteral("127.0.0.1"),
            QString::number(server.port()),
            QStringLiteral("测试房间"),
            QStringLiteral("0"),
            QString(),
            QStringLiteral("0"),
            QString(),
            QString(),
            QStringLiteral("1"),
            QStringLiteral("Hall"),
            QStringLiteral("我的麻将"),
            QStringLiteral("0"),
            QStringLiteral("0"),
            QStringLiteral("0"),
            QStringLiteral("goods")};
  }

  void oneTick() {
    fake.clock.advance(MainTick::kTickMs);
    fake.timers.find(QStringLiteral("TimerBong"))->fire();
  }

  // The server sends the frames, and the script goes on once the client has dispatched them.
  void serverPlays(const QString& label, const std::vector<NetPacket>& frames) {
    sentFrames += frames.size();
    const uint32_t readAt = static_cast<uint32_t>(sentFrames * kFrameSize % kRingSize);
    server.send(frames).waitUntil(label, [this, readAt] { return client.link.RecvRead == readAt; });
  }

  QWidget* tileWidget(int image) { return form->MJ_Image[size_t(image)]; }
  // The own concealed slot holding `code`, its image.
  int ownImageOf(int code) {
    const SeatInfo& own = client.game.custom[0];
    for (int n = 0; n < own.PaiNum; ++n) {
      const PaiSlot& s = own.mj[size_t(own.PaiStart + n)];
      if ((s.Value & 0xFF) == code) return s.ind;
    }
    return -1;
  }

  FakePlatform fake;
  QtTcpSocket socket;
  Platform platform{fake.clock, fake.waits,  fake.files, fake.messageBox, fake.process,
                    socket,     fake.timers, fake.audio, fake.hall};
  Client client{platform};
  Link link{client};
  ScriptServer server{[this] { return fake.clock.monotonicMs(); }};
  QTemporaryDir runtimeDir;
  SingleInstance instance{runtimeDir.filePath(QStringLiteral("zarquen.lock"))};
  std::unique_ptr<MainForm> form;
  size_t sentFrames = 0;
};

TEST_F(ClickPlayTest, ClaimButtonsTableAndTilesSendWhatThePromptAsks) {
  client.services.messages = std::make_unique<TableMessages>(client);
  client.services.handFlow = std::make_unique<HandFlow>(client);
  StartUp startUp(client, *form, instance);
  ASSERT_TRUE(startUp.MainForm_Form_Load(hallLine().join(QLatin1Char('$')) + QLatin1Char('$'),
                                         QSize(1024, 768)));
  form->show();
  server.ignoreCommands({Cmd24_HeartBeat});

  server.expect(QStringLiteral("login"), fields(Cmd18_Login));
  serverPlays(QStringLiteral("login accepted"), {handFrame(Cmd18_Login, 0, {0, 10, 0, 1})});
  serverPlays(QStringLiteral("seating"), H::seating());
  server.act(QStringLiteral("the player presses start"), [this] {
    client.game.AnNiuFlag[2] = -1;
    clearTableForNextHand(client);
  });
  const std::vector<HandStep> hand = H::steps();
  serverPlays(QStringLiteral("new hand, deal, last draws"),
              {hand[0].frames[0], hand[1].frames[0], hand[2].frames[0], hand[2].frames[1],
               hand[2].frames[2], hand[2].frames[3], hand[2].frames[4]});

  // East discards a nine of bamboo; the own hand holds two: pung offered.
  serverPlays(QStringLiteral("pung offered"),
              {handFrame(Cmd2_DaPai, H::E, {0, 0, 0, 0x29}), prompt(H::S, 8 | 1, 0x31)});
  server.act(QStringLiteral("click the pung button"), [this] {
    QTest::mouseClick(form->Operation[1], Qt::LeftButton);
    QTest::mouseClick(form->Operation[1], Qt::LeftButton);  // a second click sends nothing
  });
  server.expect(QStringLiteral("pung request"),
                request(Cmd7_Operate, 0x31, {8, 0x2029, 0x2029, 0x2029}));

  // The server lets North play on; North's discard offers the own seat a pass only.
  serverPlays(QStringLiteral("pass offered"),
              {handFrame(Cmd5_MoPai, H::N), handFrame(Cmd2_DaPai, H::N, {0, 0, 0, 0x13}),
               prompt(H::S, 1, 0x32)});
  server.act(QStringLiteral("right click on the table"),
             [this] { QTest::mouseClick(form->Pic1, Qt::RightButton, {}, QPoint(700, 650)); });
  server.expect(QStringLiteral("pass"), request(Cmd7_Operate, 0x32, {1, 0, 0, 0}));

  // West plays, the own seat draws and is prompted to discard.
  int drawn = -1;
  serverPlays(QStringLiteral("own turn"),
              {handFrame(Cmd5_MoPai, H::W), handFrame(Cmd2_DaPai, H::W, {0, 0, 0, 0x81}),
               handFrame(Cmd5_MoPai, H::S, {0, 0, 0, 0x46}), prompt(H::S, 0, 0x33)});
  server.act(QStringLiteral("click the drawn tile"), [&] {
    drawn = ownImageOf(0x46);
    ASSERT_GE(drawn, 0);
    QTest::mouseClick(tileWidget(drawn), Qt::LeftButton);
    QTest::mouseClick(tileWidget(drawn), Qt::LeftButton);  // already on its way: nothing more
  });
  server
      .expect(QStringLiteral("the pass that answers the prompt"),
              request(Cmd7_Operate, 0x33, {1, 0, 0, 0}))
      .expect(QStringLiteral("the discard"), request(Cmd2_DaPai, 0x33, {0, 0, 0, 0x4046}))
      .act(QStringLiteral("the tile waits in the centre"), [&] {
        const Control& t = client.MainForm.MJ_Image[size_t(drawn)];
        // Centred by its standing width, then laid down at the lying width.
        EXPECT_EQ(t.Left(), (client.MainForm.Pic1.Width() - 48) / 2);
        EXPECT_EQ(t.Width(), 36);
        EXPECT_EQ(client.game.custom[0].PaiNum, 13);
      });

  // The start-up has connected to the server already.
  ASSERT_TRUE(server.runToEnd([this] { oneTick(); }, 4000)) << server.describe();
  // A few quiet ticks: no second request comes after the double clicks.
  for (int i = 0; i < 20; ++i) oneTick();
  server.poll();
  EXPECT_THAT(server.mismatches(), IsEmpty());
  EXPECT_THAT(server.unexpected(), IsEmpty());
  EXPECT_TRUE(fake.process.fatalCalls.empty());
}

}  // namespace
}  // namespace zq::test
