#pragma once
// A client with its real socket playing a table against the scripted server on loopback, its
// time the fake clock stepped tick by tick, and, for the tests that click, the real main window
// offscreen started from the hall's line. The server's side of a step: send frames, go on once
// the client has dispatched them all.
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include "art/art_resources.h"
#include "core/client.h"
#include "link/link.h"
#include "link/seat_display.h"
#include "platform/qt_tcp_socket.h"
#include "support/fakes.h"
#include "support/goods_folder.h"
#include "support/hall_line.h"
#include "support/hand_frames.h"
#include "support/script_server.h"
#include "ui/mainwindow/main_form.h"
#include "ui/mainwindow/single_instance.h"
#include "ui/mainwindow/start_up.h"

namespace zq::test {

class LoopbackTable {
 protected:
  void oneTick() {
    fake.clock.advance(MainTick::kTickMs);
    fake.timers.find(QStringLiteral("TimerBong"))->fire();
  }

  void serverPlays(const QString& label, const std::vector<NetPacket>& frames) {
    sentFrames += frames.size();
    const uint32_t readAt = static_cast<uint32_t>(sentFrames * kFrameSize % kRingSize);
    server.send(frames).waitUntil(label, [this, readAt] { return client.link.RecvRead == readAt; });
  }

  // The frames played, then the check.
  void step(const QString& label, const std::vector<NetPacket>& frames,
            std::function<void()> check) {
    serverPlays(label, frames);
    server.act(label, [label, check] {
      SCOPED_TRACE(label.toStdString());
      check();
    });
  }

  FakePlatform fake;
  QtTcpSocket socket;
  Platform platform{fake.clock, fake.waits,  fake.files, fake.messageBox, fake.process,
                    socket,     fake.timers, fake.audio, fake.hall};
  Client client{platform};
  Link link{client};
  ScriptServer server{[this] { return fake.clock.monotonicMs(); }};
  size_t sentFrames = 0;
};

// A turn prompt for `seat` offering `offered`, stamped `seq`.
inline NetPacket promptFor(int seat, int offered, int seq, int seconds = 15) {
  NetPacket f = handFrame(Cmd6_Prompt, seat, {offered}, {{100, seconds}});
  f[kFrameSeqByte] = static_cast<uint8_t>(seq);
  return f;
}

// An answer of the own seat South: command, the prompt's stamp in byte 7, the four values.
inline FrameCheck ownAnswer(int cmd, int seq, std::array<int, 4> v) {
  return [cmd, seq, v](const NetPacket& f) -> QString {
    if (f[kFrameCmd] != cmd)
      return QStringLiteral("command %1, want %2").arg(f[kFrameCmd]).arg(cmd);
    if (f[kFrameSeat] != ScriptedHand::S || f[kFrameSeqByte] != seq)
      return QStringLiteral("seat %1 stamp %2").arg(f[kFrameSeat]).arg(f[kFrameSeqByte]);
    for (int k = 0; k < 4; ++k) {
      const int got = f[size_t(kFrameValues + 2 * k)] << 8 | f[size_t(kFrameValues + 2 * k + 1)];
      if (got != v[size_t(k)]) return QStringLiteral("value %1 is 0x%2").arg(k).arg(got, 0, 16);
    }
    return {};
  };
}

class MouseTable : public LoopbackTable {
 protected:
  MouseTable() {
    initArtResources();
    form = std::make_unique<MainForm>(client);
  }

  // The start-up on a 1024 x 768 screen, connecting to the scripted server as "me", or to
  // another server's port as another account.
  bool startUp() { return startUp(QStringLiteral("me"), server.port()); }
  bool startUp(const QString& account, uint16_t port) {
    QStringList line = hallLineFields();
    line[0] = account;
    line[3] = QString::number(port);
    return startUpWith(line);
  }
  // The start-up from a hall line of the test's own (its pieces, without the "$").
  bool startUpWith(const QStringList& line) {
    writeEmptyGoodsCatalogue(fake.files);
    StartUp s(client, *form, instance);
    if (!s.MainForm_Form_Load(playerLineOf(line), QSize(1024, 768))) return false;
    form->show();
    return true;
  }

  // The server's script up to the dealer's turn of the scripted hand: the login accepted, the
  // seats, the player's start (the ready path clears the table), the new hand, the deal and
  // the last single draws.
  void playToTheDealersTurn() {
    using H = ScriptedHand;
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
  }

  // The image of the own concealed tile `code`, -1 when the hand holds none.
  int ownImageOf(int code) const {
    const SeatInfo& own = client.game.custom[0];
    for (int n = 0; n < own.PaiNum; ++n) {
      const PaiSlot& s = own.mj[size_t(own.PaiStart + n)];
      if ((s.Value & 0xFF) == code) return s.ind;
    }
    return -1;
  }

  // A picture for a person to look at, in the build's screenshots folder.
  static void save(QWidget* w, const char* name) {
    QDir().mkpath(QStringLiteral(ZQ_SCREENSHOT_DIR));
    EXPECT_TRUE(
        w->grab().toImage().save(QStringLiteral(ZQ_SCREENSHOT_DIR "/") + QLatin1String(name)));
  }

  QTemporaryDir runtimeDir;
  SingleInstance instance{runtimeDir.filePath(QStringLiteral("zarquen.lock"))};
  std::unique_ptr<MainForm> form;
};

}  // namespace zq::test
