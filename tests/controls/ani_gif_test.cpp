/*
 * Drives the GIF control with timers fired by hand: makeGif writes a small GIF in memory, the
 * control loads it, and the tests read frame numbers, intervals, signals and the pixels its host
 * shows. By default a load shows frame 1 at once and sets a 20 ms tick that decodes the rest;
 * later ticks step the frames, which is why loadAndStart fires the first. Tests near the end use
 * real loopback sockets and a real event loop, and the last runs four controls behind
 * EmoticonPlayers.
 */
#include "controls/ani_gif.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include "controls/emoticon_players.h"
#include "controls/gif/gif_writer.h"
#include "platform/timer.h"
#include "support/fakes.h"

namespace zq {
namespace {

// Magenta is not among the four palette colours, so a point where the container shows cannot be
// taken for one of a frame.
constexpr QRgb kBackground = 0xFFFF00FF;  // the container behind the control
constexpr QRgb kBlack = 0xFF000000, kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

struct FrameSpec {
  // The tests fill this by position: {2, 2, 4, 4, 3, 0, 2} is left, top, width, height, fill,
  // delay and disposal. A field put in between would shift their values.
  int left, top, width, height;
  uint8_t fill;  // colour index: 0 black, 1 red, 2 green, 3 blue
  int delayCs = 0;
  int disposal = 0;
  std::optional<uint8_t> transparent = std::nullopt;
  std::vector<uint8_t> indices = {};  // overrides `fill` when given
};

QByteArray makeGif(int w, int h, const std::vector<FrameSpec>& frames, int loops = 0) {
  gif::GifWriteAnimation a;
  a.width = w;
  a.height = h;
  a.loops = loops;
  a.globalPalette.count = 4;
  a.globalPalette.colors = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
  for (const FrameSpec& s : frames) {
    gif::GifWriteFrame f;
    f.left = s.left;
    f.top = s.top;
    f.width = s.width;
    f.height = s.height;
    f.indices =
        s.indices.empty() ? std::vector<uint8_t>(size_t(s.width) * s.height, s.fill) : s.indices;
    f.delayCs = s.delayCs;
    f.disposal = s.disposal;
    f.transparentIndex = s.transparent;
    a.frames.push_back(f);
  }
  auto bytes = gif::writeAnimatedGif(a);
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// Three full-screen frames of 0, 20 and 100 ms.
QByteArray threeFrames(int loops = 0) {
  return makeGif(10, 10, {{0, 0, 10, 10, 1, 0}, {0, 0, 10, 10, 2, 2}, {0, 0, 10, 10, 3, 10}},
                 loops);
}

class AniGifTest : public ::testing::Test {
 protected:
  AniGifTest() {
    host.resize(200, 200);
    QPalette p = host.palette();
    p.setColor(QPalette::Window, QColor::fromRgba(kBackground));
    host.setPalette(p);
    // The host paints the magenta itself, so points the control leaves unpainted show it in a
    // grab.
    host.setAutoFillBackground(true);
    gif = new ucAniGIF(timers, &host);
    gif->setGeometry(0, 0, 10, 10);
    timer = timers.find("ucAniGIF");
    host.show();
  }

  // Loads, runs the deferred decoding and leaves the first frame playing.
  void loadAndStart(const QByteArray& bytes) {
    ASSERT_TRUE(gif->LoadAnimatedGIF_Array(bytes));
    // The interval 20 tells the decoding tick from a frame step, which by default waits at least
    // 50. A one-frame GIF leaves the timer idle and nothing is fired.
    if (timer->isActive() && timer->interval() == 20) timer->fire();
  }

  // What the host shows at a point of the control.
  QRgb pixelAt(int x, int y) { return host.grab(QRect(0, 0, 100, 100)).toImage().pixel(x, y); }

  // Declared before the host, which owns the control and deletes it, so the timers are still there
  // when the control goes.
  test::FakeTimers timers;
  QWidget host;
  ucAniGIF* gif = nullptr;
  test::FakeTimer* timer = nullptr;
};

TEST_F(AniGifTest, FramesStepWithTheirDelaysButNeverFasterThanTheMinimum) {
  ASSERT_TRUE(gif->LoadAnimatedGIF_Array(threeFrames()));
  // Frame 1 is shown at once; the others are decoded 20 ms later, then playback starts.
  EXPECT_EQ(gif->currentFrame(), 1);
  EXPECT_EQ(gif->Action(), 1);
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(timer->interval(), 20);
  EXPECT_TRUE(gif->holdsGifBytes());
  timer->fire();
  EXPECT_FALSE(gif->holdsGifBytes());  // released once every frame is decoded

  struct Step {
    int frameShown;
    int interval;  // max(the frame's delay, MinFrameDelay 50)
  } steps[] = {{1, 50}, {2, 50}, {3, 100}, {1, 50}, {2, 50}};
  for (const Step& s : steps) {
    EXPECT_EQ(gif->currentFrame(), s.frameShown);
    EXPECT_EQ(timer->interval(), s.interval) << "frame " << s.frameShown;
    EXPECT_TRUE(timer->fire());
  }

  gif->setMinFrameDelay(120);
  // The loop above left frame 3 showing, so this tick wraps round to frame 1 and the new minimum
  // applies from there.
  timer->fire();  // frame 1 shown, its delay 0
  EXPECT_EQ(gif->currentFrame(), 1);
  EXPECT_EQ(timer->interval(), 120);
}

TEST_F(AniGifTest, LoopCountRunsTheFramesExactlyThatOftenThenBlanks) {
  QSignalSpy ended(gif, &ucAniGIF::LoopsEnded);
  loadAndStart(threeFrames(2));
  EXPECT_EQ(gif->loops(), 2);
  std::vector<int> shown{gif->currentFrame()};
  EXPECT_EQ(gif->LoopsRemaining(), 2);
  // The bound of 20 ends the test with a failure instead of a hang if the loops did not run out;
  // two passes need six ticks.
  for (int i = 0; i < 20 && timer->isActive(); ++i) {
    timer->fire();
    shown.push_back(gif->currentFrame());
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 1, 2, 3, 0}));
  EXPECT_EQ(ended.count(), 1);
  EXPECT_EQ(gif->Action(), 0);
  EXPECT_EQ(gif->FrameCount(), 0);
  EXPECT_EQ(gif->LoopsRemaining(), -1);
  EXPECT_EQ(pixelAt(5, 5), kBackground);

  // Endless: runs on until stopped.
  loadAndStart(threeFrames(0));
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(timer->fire());
  // 0 stands for endless here, while -1 above meant that nothing is loaded.
  EXPECT_EQ(gif->LoopsRemaining(), 0);
  EXPECT_EQ(ended.count(), 1);
}

TEST_F(AniGifTest, LoopCountLoweredBelowThePassesMadeEndsAtTheNextPass) {
  QSignalSpy ended(gif, &ucAniGIF::LoopsEnded);
  loadAndStart(threeFrames(5));
  for (int i = 0; i < 9; ++i) timer->fire();  // three passes
  EXPECT_EQ(gif->loopCounter(), 3);
  // The counter is already 3, so a check for equality with 2 would miss the end; the next pass has
  // to find it above the count.
  gif->setLoops(2);
  for (int i = 0; i < 3; ++i) timer->fire();
  EXPECT_EQ(ended.count(), 1);
  EXPECT_EQ(gif->currentFrame(), 0);
}

TEST_F(AniGifTest, TimersBelowFifteenMillisecondsRunAtSixteen) {
  PropertyBag bag;
  bag.WriteProperty("GIF", threeFrames());
  // setMinFrameDelay would raise 5 to 10, so the bag is the way to get a value this low. Frame 1
  // has delay 0, leaving max(0, 5) = 5, which runs as 16.
  bag.WriteProperty("Delay", 5);  // stored values are not clamped
  gif->ReadProperties(bag);
  EXPECT_EQ(gif->MinFrameDelay(), 5);
  timer->fire();
  EXPECT_EQ(timer->interval(), 16);
}

TEST_F(AniGifTest, OneFrameShowsAtOnceWithoutATimerAndReportsEveryPaint) {
  QSignalSpy report(gif, &ucAniGIF::reportOver);
  ASSERT_TRUE(gif->LoadAnimatedGIF_Array(makeGif(10, 10, {{0, 0, 10, 10, 1}})));
  EXPECT_FALSE(timer->isActive());
  EXPECT_EQ(gif->Action(), 0);
  EXPECT_EQ(pixelAt(5, 5), kRed);
  // Reading the pixel above painted the control too. From here each grab is one paint and has to
  // bring one report.
  report.clear();
  pixelAt(0, 0);
  pixelAt(0, 0);
  ASSERT_EQ(report.count(), 2);
  EXPECT_EQ(report.at(1).at(0).toInt(), 1);
}

TEST_F(AniGifTest, ReportOverZeroUntilAGifIsShownAndNotAfterEmptying) {
  QSignalSpy report(gif, &ucAniGIF::reportOver);
  pixelAt(0, 0);
  ASSERT_EQ(report.count(), 1);
  EXPECT_EQ(report.at(0).at(0).toInt(), 0);

  loadAndStart(threeFrames());
  gif->setAnimatedGIF(std::nullopt);
  report.clear();
  pixelAt(0, 0);
  EXPECT_EQ(report.count(), 0);  // reportFrame keeps the old count of 3
  EXPECT_EQ(gif->reportFrame(), 3);

  // A header of 6 bytes, a 7-byte screen descriptor and the trailer: valid in form, without an
  // image. The length is given because of the NUL bytes.
  EXPECT_FALSE(gif->LoadAnimatedGIF_Array(QByteArray("GIF89a\x02\x00\x02\x00\x00\x00\x00;", 14)));
  pixelAt(0, 0);
  EXPECT_EQ(report.count(), 1);  // bytes without a frame: both numbers 0 again
}

TEST_F(AniGifTest, EmptyingWhilePlayingStopsAndBlanks) {
  QSignalSpy changed(gif, &ucAniGIF::propertyChanged);
  loadAndStart(threeFrames());
  timer->fire();
  gif->setAnimatedGIF(std::nullopt);
  EXPECT_FALSE(timer->isActive());
  EXPECT_EQ(gif->Action(), 0);
  EXPECT_EQ(gif->FrameCount(), 0);
  EXPECT_EQ(gif->LoopsRemaining(), -1);
  EXPECT_FALSE(gif->AnimatedGIF().has_value());
  EXPECT_EQ(pixelAt(5, 5), kBackground);
  ASSERT_FALSE(changed.isEmpty());
  EXPECT_EQ(changed.last().at(0).toString(), "AnimatedGIF");
}

TEST_F(AniGifTest, Actions) {
  loadAndStart(threeFrames());
  gif->setAction(2);  // pause
  EXPECT_EQ(gif->Action(), 2);
  EXPECT_FALSE(timer->isActive());
  gif->setAction(3);  // step
  EXPECT_EQ(gif->currentFrame(), 2);
  EXPECT_EQ(pixelAt(5, 5), kGreen);
  gif->setAction(3);
  gif->setAction(3);  // past the last frame back to 1
  EXPECT_EQ(gif->currentFrame(), 1);
  EXPECT_EQ(gif->Action(), 2);
  gif->setAction(1);  // play
  EXPECT_EQ(gif->Action(), 1);
  EXPECT_TRUE(timer->isActive());
  // Leaves frame 1, as otherwise the restart could not be told from doing nothing.
  timer->fire();
  gif->setAction(4);  // restart
  EXPECT_EQ(gif->currentFrame(), 1);
  EXPECT_EQ(gif->loopCounter(), 0);
  EXPECT_EQ(gif->Action(), 1);
  gif->setAction(7);  // out of range: ignored
  EXPECT_EQ(gif->Action(), 1);
  gif->setAction(0);  // stop: blank until the next load
  EXPECT_EQ(gif->currentFrame(), 0);
  // Neither play nor restart brings a stopped GIF back; that takes a new load.
  gif->setAction(1);
  gif->setAction(4);
  EXPECT_EQ(gif->Action(), 0);
  EXPECT_FALSE(timer->isActive());
  EXPECT_EQ(pixelAt(5, 5), kBackground);
}

TEST_F(AniGifTest, HidingPausesAndShowingResumes) {
  loadAndStart(threeFrames());
  gif->hide();
  EXPECT_EQ(gif->Action(), 2);
  EXPECT_FALSE(timer->isActive());
  gif->show();
  EXPECT_EQ(gif->Action(), 1);
  EXPECT_TRUE(timer->isActive());
}

TEST_F(AniGifTest, PausingDuringTheDeferredDecodingStillDecodesEveryFrame) {
  ASSERT_TRUE(gif->LoadAnimatedGIF_Array(threeFrames()));
  // The pause takes over the timer that was to decode frames 2 and 3, so they have to be decoded
  // now or stepping would find them empty. The released bytes show that it was done.
  gif->setAction(2);  // within the 20 ms before frames 2 and 3 are decoded
  EXPECT_FALSE(gif->holdsGifBytes());
  gif->setAction(3);
  EXPECT_EQ(pixelAt(5, 5), kGreen);
  gif->setAction(3);
  EXPECT_EQ(pixelAt(5, 5), kBlue);

  // A change of scale in that window resumes playback of decoded frames.
  ASSERT_TRUE(gif->LoadAnimatedGIF_Array(threeFrames()));
  gif->setStretch(2);
  EXPECT_EQ(gif->Action(), 1);
  // 50 and not 20: the timer already waits for a frame step, so the decoding is behind it.
  EXPECT_EQ(timer->interval(), 50);
  timer->fire();
  EXPECT_EQ(pixelAt(5, 5), kGreen);
}

TEST_F(AniGifTest, DelayAnimationModes) {
  gif->setDelayAnimation(0);  // everything decoded at once, playback starts
  ASSERT_TRUE(gif->LoadAnimatedGIF_Array(threeFrames()));
  EXPECT_FALSE(gif->holdsGifBytes());
  EXPECT_EQ(timer->interval(), 50);

  // Hidden before the load, because in mode 2 showing the control is what starts playback.
  gif->hide();
  gif->setDelayAnimation(2);  // decoded later, but playback waits
  ASSERT_TRUE(gif->LoadAnimatedGIF_Array(threeFrames()));
  timer->fire();
  EXPECT_EQ(gif->Action(), 0);
  EXPECT_FALSE(timer->isActive());
  gif->show();  // being shown starts it
  EXPECT_EQ(gif->Action(), 1);
}

TEST_F(AniGifTest, TransparencyAndDisposalShowThroughToTheContainer) {
  // Frame 1: opaque red 10 x 10. Frame 2: a 4 x 4 blue square with a transparent centre,
  // disposed to the background. Frame 3: 2 x 2 green at (6, 6), disposal 3. Frame 4: nothing
  // but a black pixel at (0, 9).
  std::vector<uint8_t> ring(16, 3);
  // In the 4 x 4 square these four indices are rows 1 and 2, columns 1 and 2. With the square at
  // left 2, top 2, index 5 lands on (3, 3), the point probed below.
  ring[5] = ring[6] = ring[9] = ring[10] = 0;
  loadAndStart(makeGif(10, 10,
                       {{0, 0, 10, 10, 1},
                        {2, 2, 4, 4, 3, 0, 2, uint8_t{0}, ring},
                        {6, 6, 2, 2, 2, 0, 3},
                        {0, 9, 1, 1, 0}}));
  struct Probe {
    int x, y;
    QRgb colour;
  };
  auto check = [&](int frame, std::vector<Probe> probes) {
    ASSERT_EQ(gif->currentFrame(), frame);
    for (const Probe& p : probes)
      EXPECT_EQ(pixelAt(p.x, p.y), p.colour) << "frame " << frame << " at " << p.x << "," << p.y;
  };
  check(1, {{0, 0, kRed}, {9, 9, kRed}});
  timer->fire();
  check(2, {{2, 2, kBlue}, {3, 3, kRed}, {0, 0, kRed}});  // red through the transparent centre
  timer->fire();
  // Frame 2's square went back to the container; frame 3 stands over red.
  check(3, {{2, 2, kBackground}, {3, 3, kBackground}, {6, 6, kGreen}, {8, 8, kRed}});
  timer->fire();
  // Frame 3's rectangle returned to what it showed before it (red).
  check(4, {{6, 6, kRed}, {2, 2, kBackground}, {0, 9, kBlack}});
}

TEST_F(AniGifTest, AllDisposalTwoFramesEachStandAlone) {
  loadAndStart(makeGif(10, 10, {{0, 0, 5, 5, 1, 0, 2}, {5, 5, 5, 5, 2, 0, 2}}));
  EXPECT_EQ(pixelAt(1, 1), kRed);
  EXPECT_EQ(pixelAt(7, 7), kBackground);
  timer->fire();
  // Frame 1's area is cleared before frame 2 is drawn; without that the red would remain.
  EXPECT_EQ(pixelAt(1, 1), kBackground);
  EXPECT_EQ(pixelAt(7, 7), kGreen);
}

TEST_F(AniGifTest, MirroringMovesAndFlipsTheFrames) {
  // A 50 x 4 GIF: frame 1 all black; frame 2 at left 10, 20 wide, red with a blue first column
  // and a green top row.
  std::vector<uint8_t> px(20 * 4, 1);
  // Column 0 is blue all the way down; the green row begins at column 1 so as not to overwrite its
  // top. One mark on each axis makes both flips visible.
  for (int y = 0; y < 4; ++y) px[y * 20] = 3;
  for (int x = 1; x < 20; ++x) px[x] = 2;
  // The control takes the GIF's own size, so pixels are copied one to one and the probed points
  // are GIF coordinates.
  gif->resize(50, 4);
  gif->setStretch(0);
  loadAndStart(makeGif(50, 4, {{0, 0, 50, 4, 0}, {10, 0, 20, 4, 1, 0, 0, std::nullopt, px}}));
  timer->fire();
  ASSERT_EQ(gif->currentFrame(), 2);
  EXPECT_EQ(pixelAt(10, 2), kBlue);
  EXPECT_EQ(pixelAt(11, 0), kGreen);

  gif->setMirrored(1);  // left 10 -> 50 - 30 = 20, columns reversed
  EXPECT_EQ(gif->Mirrored(), 1);
  EXPECT_EQ(gif->Action(), 1);
  // The frame now covers columns 20 to 39, so its first column shows at 39, and 19 is the black of
  // frame 1.
  EXPECT_EQ(pixelAt(39, 2), kBlue);
  EXPECT_EQ(pixelAt(20, 2), kRed);
  EXPECT_EQ(pixelAt(19, 2), kBlack);
  EXPECT_EQ(pixelAt(38, 0), kGreen);

  gif->setMirrored(3);  // and upside down
  EXPECT_EQ(pixelAt(39, 1), kBlue);
  EXPECT_EQ(pixelAt(38, 3), kGreen);
  EXPECT_EQ(pixelAt(38, 0), kRed);

  // The shown frame handed back as a picture is the mirrored frame alone.
  auto picture = gif->AnimatedGIF();
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->image.size(), QSize(20, 4));
  // Picture coordinates start at the frame's corner, not the control's: column 39 of the control
  // is column 19 here.
  EXPECT_EQ(picture->image.pixel(19, 0), kBlue);
  EXPECT_EQ(picture->image.pixel(18, 3), kGreen);

  // A mirror state set before the load applies to every frame as it is decoded.
  gif->setMirrored(1);
  loadAndStart(makeGif(50, 4, {{0, 0, 50, 4, 0}, {10, 0, 20, 4, 1, 0, 0, std::nullopt, px}}));
  timer->fire();
  EXPECT_EQ(pixelAt(39, 2), kBlue);
}

TEST_F(AniGifTest, StretchModesScaleAndSizeTheControl) {
  const QByteArray sixty = makeGif(60, 60, {{0, 0, 60, 60, 1}});
  // Stretch 1 fits the GIF into the control by the smaller ratio, min(30 / 60, 45 / 60) = 0.5, and
  // trims the control to it. Stretch 3 does the same but does not enlarge, so 73 x 73 keeps scale
  // 1. Stretch 4 takes the GIF's size. Stretch 0 keeps scale 1 and cuts the control to 60 where it
  // is larger, so 73 x 50 becomes 60 x 50.
  struct Case {
    int stretch;
    QSize control;
    float scale;
    QSize after;
  } cases[] = {{1, {73, 73}, 73.0f / 60, {73, 73}}, {3, {73, 73}, 1.0f, {60, 60}},
               {4, {73, 73}, 1.0f, {60, 60}},       {0, {73, 50}, 1.0f, {60, 50}},
               {1, {30, 45}, 0.5f, {30, 30}},       {3, {30, 90}, 0.5f, {30, 30}}};
  for (const Case& c : cases) {
    gif->setStretch(c.stretch);
    gif->resize(c.control);
    ASSERT_TRUE(gif->LoadAnimatedGIF_Array(sixty));
    EXPECT_FLOAT_EQ(gif->scaleX(), c.scale) << "stretch " << c.stretch;
    EXPECT_EQ(gif->size(), c.after) << "stretch " << c.stretch;
  }
  // Each axis gets its own ratio, 90 / 60 and 30 / 60, and the resize alone brings it about,
  // without a new load.
  gif->setStretch(2);
  gif->resize(90, 30);
  EXPECT_FLOAT_EQ(gif->scaleX(), 1.5f);
  EXPECT_FLOAT_EQ(gif->scaleY(), 0.5f);
  EXPECT_EQ(gif->size(), QSize(90, 30));

  // Scale 1.0 copies pixel for pixel; other scales draw the whole GIF over the control.
  gif->setStretch(1);
  gif->resize(20, 20);
  ASSERT_TRUE(gif->LoadAnimatedGIF_Array(makeGif(10, 10, {{0, 0, 5, 10, 1}, {0, 0, 10, 10, 2}})));
  EXPECT_EQ(pixelAt(1, 1), kRed);
  // At scale 2 the 5-column frame 1 covers columns 0 to 9 and rows 0 to 19, so (8, 18) is red and
  // (12, 10) lies outside it.
  EXPECT_EQ(pixelAt(8, 18), kRed);
  EXPECT_EQ(pixelAt(12, 10), kBackground);
}

TEST_F(AniGifTest, PropertyRangesAndNotifications) {
  QSignalSpy changed(gif, &ucAniGIF::propertyChanged);
  gif->setMinFrameDelay(5);
  EXPECT_EQ(gif->MinFrameDelay(), 10);
  gif->setMinFrameDelay(40000);
  EXPECT_EQ(gif->MinFrameDelay(), 32700);
  // Values out of range are ignored for these three, unlike the delay, which is clamped; they also
  // send no notification, as the list of names shows.
  gif->setStretch(5);
  gif->setMirrored(4);
  gif->setDelayAnimation(-1);
  EXPECT_EQ(gif->Stretch(), 1);
  EXPECT_EQ(gif->Mirrored(), 0);
  EXPECT_EQ(gif->DelayAnimation(), 1);
  gif->setLoops(-3);
  EXPECT_EQ(gif->loops(), 3);
  gif->setEnabled(false);
  EXPECT_FALSE(gif->Enabled());
  QStringList names;
  for (const auto& args : changed) names << args.at(0).toString();
  EXPECT_EQ(names, (QStringList{"Delay", "Delay", "Loops", "Enabled"}));
}

TEST_F(AniGifTest, LoadsFromFilesAndRefusesWhatIsNoGif) {
  QTemporaryDir dir;
  QFile f(dir.filePath("a.gif"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(threeFrames(4));
  f.close();
  EXPECT_TRUE(gif->LoadAnimatedGIF_File(f.fileName()));
  EXPECT_EQ(gif->FrameCount(), 3);
  EXPECT_EQ(gif->loops(), 4);
  // Decodes the other frames and so releases the held bytes; the missing file then finds nothing
  // to fall back on.
  timer->fire();
  // A missing file loads what the control still holds: nothing, once decoded.
  EXPECT_FALSE(gif->LoadAnimatedGIF_File(dir.filePath("missing.gif")));
  EXPECT_EQ(gif->currentFrame(), 0);

  const QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  EXPECT_FALSE(gif->LoadAnimatedGIF_Array(png));
  EXPECT_FALSE(gif->holdsGifBytes());
  // No array: the held bytes again, which were emptied by the failed load.
  EXPECT_FALSE(gif->LoadAnimatedGIF_Array(QByteArray()));

  // Cut inside the third image's data: every frame whose descriptor was read is kept.
  QByteArray whole = threeFrames();
  // Five bytes less takes away the trailer and the end of frame 3's data, but its descriptor is
  // complete and the frame counts.
  EXPECT_TRUE(gif->LoadAnimatedGIF_Array(whole.left(whole.size() - 5)));
  EXPECT_EQ(gif->FrameCount(), 3);
}

TEST_F(AniGifTest, PictureInAndPictureOut) {
  // Index 0 is both black and the transparent one, so (0, 0) must come back with alpha 0 and not
  // as black.
  std::vector<uint8_t> px{0, 1, 2, 3, 0, 0};
  ASSERT_TRUE(gif->LoadAnimatedGIF_Array(makeGif(3, 2, {{0, 0, 3, 2, 0, 0, 0, uint8_t{0}, px}})));
  auto picture = gif->AnimatedGIF();
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->image.pixel(1, 0), kRed);
  EXPECT_EQ(qAlpha(picture->image.pixel(0, 0)), 0);  // the transparent index stays transparent
  // Reads the handed-back bytes as a GIF of their own, to show that the transparency is in the
  // file and not only in the image.
  gif::GifFile back =
      gif::ReadGifFile({reinterpret_cast<const uint8_t*>(picture->bytes.constData()),
                        size_t(picture->bytes.size())});
  ASSERT_EQ(back.frames.size(), 1u);
  EXPECT_EQ(back.frames[0].transparentFlag, 1);

  gif->setAnimatedGIF(bytesToPicture(threeFrames()));
  EXPECT_EQ(gif->FrameCount(), 3);
  EXPECT_EQ(pixelAt(5, 5), kRed);
}

TEST_F(AniGifTest, StoredPropertiesInTheirOrderWithTheirDefaults) {
  PropertyBag defaults;
  gif->WriteProperties(defaults);
  EXPECT_EQ(defaults.keys(), QStringList{"GIF"});  // every other value is its default

  PropertyBag bag;
  bag.WriteProperty("GIF", threeFrames(7));
  bag.WriteProperty("Stretch", 4);
  bag.WriteProperty("DelayLoad", -1);
  bag.WriteProperty("Mirror", 2);
  bag.WriteProperty("MousePointer", 11);
  bag.WriteProperty("Enabled", false);
  // Has to come before ReadProperties, since that call loads the GIF and the mode decides whether
  // the other frames and the timer follow.
  gif->setDesignMode(true);
  gif->ReadProperties(bag);
  EXPECT_EQ(gif->Stretch(), 4);
  EXPECT_EQ(gif->DelayAnimation(), 1);
  EXPECT_EQ(gif->Mirrored(), 2);
  EXPECT_EQ(gif->MousePointer(), 11);
  EXPECT_EQ(gif->cursor().shape(), Qt::WaitCursor);
  EXPECT_FALSE(gif->Enabled());
  EXPECT_EQ(gif->loops(), 7);  // no "Loops" key: the file's count

  // Inside a designer: frame 1 only, no timer, the bytes kept for saving.
  EXPECT_EQ(gif->currentFrame(), 1);
  EXPECT_FALSE(timer->isActive());
  EXPECT_TRUE(gif->holdsGifBytes());
  gif->setAction(3);
  EXPECT_EQ(gif->currentFrame(), 1);

  gif->setMinFrameDelay(80);
  gif->setLoops(0);
  PropertyBag saved;
  gif->WriteProperties(saved);
  // Loops is 0 again and the delay mode 1, both defaults, so neither key is written. The GIF bytes
  // keep their own count of 7 all the same.
  EXPECT_EQ(saved.keys(),
            (QStringList{"GIF", "Delay", "Stretch", "Mirror", "MousePointer", "Enabled"}));
  EXPECT_EQ(saved.ReadProperty("GIF").toByteArray(), threeFrames(7));
  EXPECT_EQ(saved.ReadProperty("Delay").toInt(), 80);

  PropertyBag withLoops;
  withLoops.WriteProperty("GIF", threeFrames(7));
  withLoops.WriteProperty("Loops", 2);
  gif->ReadProperties(withLoops);
  EXPECT_EQ(gif->loops(), 2);
  PropertyBag noFrames;
  noFrames.WriteProperty("GIF", QByteArray("not a gif at all"));
  noFrames.WriteProperty("Loops", 9);
  gif->ReadProperties(noFrames);
  EXPECT_EQ(gif->loops(), 0);  // "Loops" is read only when the file had frames
}

TEST_F(AniGifTest, MouseEventsInContainerUnits) {
  gif->setContainerUnitsPerPixel(15);  // twips
  QSignalSpy down(gif, &ucAniGIF::MouseDown);
  QSignalSpy up(gif, &ucAniGIF::MouseUp);
  QSignalSpy move(gif, &ucAniGIF::MouseMove);
  QSignalSpy click(gif, &ucAniGIF::Click);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(3.5, 2), QPointF(3.5, 2), Qt::LeftButton,
                    Qt::LeftButton, Qt::ShiftModifier);
  QApplication::sendEvent(gif, &press);
  // Qt names no button for a move; the held one is in the buttons state, and the signal still has
  // to report 1.
  QMouseEvent drag(QEvent::MouseMove, QPointF(4, 2), QPointF(4, 2), Qt::NoButton, Qt::LeftButton,
                   Qt::ControlModifier);
  QApplication::sendEvent(gif, &drag);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(4, 2), QPointF(4, 2), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(gif, &release);
  QMouseEvent right(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::RightButton,
                    Qt::NoButton, Qt::AltModifier);
  QApplication::sendEvent(gif, &right);

  ASSERT_EQ(down.count(), 1);
  // Button, modifiers, x and y: 2 x 15 = 30 for y, while 3.5 x 15 = 52.5 arrives as the whole
  // number 52.
  EXPECT_EQ(down.at(0), (QList<QVariant>{1, 1, 52.0f, 30.0f}));
  ASSERT_EQ(move.count(), 1);
  EXPECT_EQ(move.at(0), (QList<QVariant>{1, 2, 60.0f, 30.0f}));
  ASSERT_EQ(up.count(), 2);
  EXPECT_EQ(up.at(1), (QList<QVariant>{2, 4, 15.0f, 15.0f}));
  EXPECT_EQ(click.count(), 1);  // the left button only
}

// Serves one HTTP response per connection on loopback.
class OneFileServer : public QObject {
 public:
  explicit OneFileServer(QByteArray body) : body_(std::move(body)) {
    // No port is given, so the system picks a free one, which url() then asks for. The server
    // answers only while the test runs its event loop.
    server_.listen(QHostAddress::LocalHost);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
      QTcpSocket* s = server_.nextPendingConnection();
      connect(s, &QTcpSocket::readyRead, s, [this, s] {
        s->readAll();
        s->write(
            "HTTP/1.1 200 OK\r\nContent-Type: image/gif\r\nConnection: close\r\n"
            "Content-Length: " +
            QByteArray::number(body_.size()) + "\r\n\r\n" + body_);
        s->disconnectFromHost();
      });
    });
  }
  QString url() const { return QString("http://127.0.0.1:%1/e.gif").arg(server_.serverPort()); }

 private:
  QTcpServer server_;
  QByteArray body_;
};

TEST_F(AniGifTest, RemoteLoadOverLoopback) {
  QSignalSpy failed(gif, &ucAniGIF::RemoteLoadFailure);
  bool cancel = false;
  std::vector<std::pair<float, float>> sizes;
  // The handler runs during the signal and writes its answer through the pointer. It holds cancel
  // by reference, so setting that later changes the reply for the next load.
  QObject::connect(gif, &ucAniGIF::RemoteLoadComplete, gif, [&](float w, float h, bool* c) {
    sizes.push_back({w, h});
    *c = cancel;
  });

  OneFileServer good(makeGif(30, 20, {{0, 0, 30, 20, 2}, {0, 0, 30, 20, 3}}));
  gif->setStretch(4);
  gif->LoadAnimatedGIF_Remote(good.url());
  ASSERT_TRUE(QTest::qWaitFor([&] { return gif->FrameCount() == 2; }, 5000));
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_EQ(sizes[0], std::make_pair(30.0f, 20.0f));
  EXPECT_EQ(gif->size(), QSize(30, 20));

  cancel = true;  // refused: the GIF shown so far plays on
  OneFileServer other(makeGif(8, 8, {{0, 0, 8, 8, 1}}));
  gif->LoadAnimatedGIF_Remote(other.url());
  // Waits for the signal and not for a frame count, since a refused GIF leaves the count at 2.
  ASSERT_TRUE(QTest::qWaitFor([&] { return sizes.size() == 2; }, 5000));
  EXPECT_EQ(gif->FrameCount(), 2);

  OneFileServer shortOne(QByteArray("GIF89a12345678"));  // 14 bytes
  gif->LoadAnimatedGIF_Remote(shortOne.url());
  ASSERT_TRUE(QTest::qWaitFor([&] { return failed.count() == 1; }, 5000));
  OneFileServer png(QByteArray("\x89PNG\r\n\x1a\n0123456789", 18));
  gif->LoadAnimatedGIF_Remote(png.url());
  ASSERT_TRUE(QTest::qWaitFor([&] { return failed.count() == 2; }, 5000));
  QTcpServer closed;
  closed.listen(QHostAddress::LocalHost);
  // Listening and closing again yields a port number where nothing answers, so the connection is
  // refused.
  const quint16 port = closed.serverPort();
  closed.close();
  gif->LoadAnimatedGIF_Remote(QString("http://127.0.0.1:%1/x.gif").arg(port));
  ASSERT_TRUE(QTest::qWaitFor([&] { return failed.count() == 3; }, 5000));
  EXPECT_EQ(sizes.size(), 2u);
  EXPECT_EQ(gif->FrameCount(), 2);
}

TEST(AniGifRealTimer, PlaysToTheEndOfItsLoopsOnTheEventLoop) {
  QtTimers timers;
  ucAniGIF gif(timers);
  gif.setMinFrameDelay(10);
  QSignalSpy ended(&gif, &ucAniGIF::LoopsEnded);
  gif.show();
  // Delays of 10 ms run at 16, so two passes of three frames take about 0.1 s; the 5 s below are
  // only a limit for failure.
  ASSERT_TRUE(gif.LoadAnimatedGIF_Array(
      makeGif(4, 4, {{0, 0, 4, 4, 1, 1}, {0, 0, 4, 4, 2, 1}, {0, 0, 4, 4, 3, 1}}, 2)));
  ASSERT_TRUE(ended.wait(5000));
  EXPECT_EQ(ended.count(), 1);
  EXPECT_EQ(gif.currentFrame(), 0);
}

TEST(EmoticonPlayers, DriveTheFourPlayersByView) {
  test::FakeTimers timers;
  QWidget table;
  std::array<ucAniGIF*, 4> players{};
  // The table owns the players as their parent, so the test deletes none of them.
  for (auto& p : players) p = new ucAniGIF(timers, &table);
  table.show();
  EmoticonPlayers service(players);

  service.PlaceAnimatedGIF(2, QRectF(452 * 0.78125, 165 * 0.78125, 65 * 0.78125, 65 * 0.78125),
                           true);
  EXPECT_EQ(players[2]->geometry(), QRect(353, 129, 51, 51));  // 50.78 -> 51, 128.9 -> 129
  EXPECT_TRUE(players[2]->isVisible());
  service.LoadAnimatedGIF_Array(2, threeFrames());
  EXPECT_EQ(players[2]->FrameCount(), 3);
  EXPECT_EQ(players[0]->FrameCount(), 0);

  // Views run from 0 to 3; 4, -1 and 7 have to be dropped before they index the array of players.
  service.LoadAnimatedGIF_Array(4, threeFrames());  // no such view
  service.LoadAnimatedGIF_Array(-1, threeFrames());
  service.PlaceAnimatedGIF(7, QRectF(0, 0, 1, 1), true);
  for (int v : {0, 1, 3}) EXPECT_EQ(players[v]->FrameCount(), 0);

  service.ClearAnimatedGIF(2);
  EXPECT_EQ(players[2]->FrameCount(), 0);
  EXPECT_EQ(players[2]->Action(), 0);
  service.PlaceAnimatedGIF(2, QRectF(0, 0, 10, 10), false);
  EXPECT_FALSE(players[2]->isVisible());
}

}  // namespace
}  // namespace zq
