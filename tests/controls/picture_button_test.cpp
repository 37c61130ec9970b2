// The four-state picture button: its state table, its shape (white pixels of the state picture
// are neither drawn nor hit), its centred caption and its stored properties.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <functional>
#include <string>

#include "control_kit.h"
#include "controls/inode_pic.h"

namespace zq {
namespace {

using test::countNear;

constexpr QRgb kNormal = 0xFF2040C0, kHover = 0xFF20C040, kSelected = 0xFFE0C020,
               kDisabled = 0xFF808080;
constexpr QSize kSize(40, 20);

class PictureButtonTest : public ::testing::Test {
 protected:
  PictureButtonTest() {
    button = new inode_pic(&host);
    button->setGeometry(10, 10, kSize.width(), kSize.height());
    host.show();
  }

  // The state pictures; the normal one has a white left quarter, the others none.
  void givePictures(bool hover = true, bool selected = true) {
    button->setMouseOriPic(test::picture(kSize, kNormal, QRect(0, 0, 10, 20)));
    if (hover) button->setMouseInPic(test::picture(kSize, kHover));
    if (selected) button->setiSelectPic(test::picture(kSize, kSelected));
    button->setiNotPic(test::picture(kSize, kDisabled));
  }

  // The colour of the picture the surface shows (its top-right corner: no white, no caption).
  QRgb shown() const { return button->surface().pixel(39, 0); }

  test::RecordingHost host;
  inode_pic* button = nullptr;
};

TEST_F(PictureButtonTest, StateTable) {
  enum Pics { All, NoHover, NoSelect };
  struct Row {
    const char* what;
    uint8_t from;
    bool enabled;
    Pics pics;
    std::function<void(inode_pic&)> act;
    uint8_t to;
    int clicks;
    QRgb shows;  // 0: no picture
  } rows[] = {
      {"hover from normal", 0, true, All, &inode_pic::MouseIn, 1, 0, kHover},
      {"hover without a hover picture", 0, true, NoHover, &inode_pic::MouseIn, 0, 0, kNormal},
      {"hover while hovered", 1, true, All, &inode_pic::MouseIn, 1, 0, kHover},
      {"hover while selected", 2, true, All, &inode_pic::MouseIn, 2, 0, kSelected},
      {"leave from hover", 1, true, All, &inode_pic::MouseOut, 0, 0, kNormal},
      {"leave while selected keeps it selected", 2, true, All, &inode_pic::MouseOut, 2, 0,
       kSelected},
      {"leave while normal", 0, true, All, &inode_pic::MouseOut, 0, 0, kNormal},
      {"press from normal", 0, true, All, &inode_pic::SelectItem, 2, 1, kSelected},
      {"press from hover", 1, true, All, &inode_pic::SelectItem, 2, 1, kSelected},
      {"press while selected", 2, true, All, &inode_pic::SelectItem, 2, 1, kSelected},
      {"press without a selected picture", 1, true, NoSelect, &inode_pic::SelectItem, 1, 1, kHover},
      {"press in an unknown state", 3, true, All, &inode_pic::SelectItem, 3, 1, 0},
      {"disabled: hover", 0, false, All, &inode_pic::MouseIn, 0, 0, kDisabled},
      {"disabled: leave", 1, false, All, &inode_pic::MouseOut, 1, 0, kDisabled},
      {"disabled: press", 0, false, All, &inode_pic::SelectItem, 0, 0, kDisabled},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    button->init();
    givePictures(r.pics != NoHover, r.pics != NoSelect);
    button->setEnabled(r.enabled);
    button->setiState(r.from);
    QSignalSpy clicks(button, &inode_pic::Click);
    r.act(*button);
    EXPECT_EQ(button->iState(), r.to);
    EXPECT_EQ(clicks.count(), r.clicks);
    if (r.shows)
      EXPECT_EQ(shown(), r.shows);
    else
      EXPECT_EQ(qAlpha(shown()), 0);  // state 3 paints no picture
  }
}

TEST_F(PictureButtonTest, PointerMovesAndPressesRaiseTheirEventsThenChangeTheState) {
  givePictures(true, false);  // as the table's buttons: no selected picture
  button->refresh();
  std::vector<std::string> heard;
  QObject::connect(button, &inode_pic::MouseMove, [&](int, int, float x, float y) {
    heard.push_back("move " + std::to_string(button->iState()) + " at " + std::to_string(int(x)) +
                    "," + std::to_string(int(y)));
  });
  QObject::connect(button, &inode_pic::MouseDown, [&](int b, int, float, float) {
    heard.push_back("down " + std::to_string(b) + " " + std::to_string(button->iState()));
  });
  QObject::connect(button, &inode_pic::Click, [&] { heard.push_back("click"); });
  QObject::connect(button, &inode_pic::MouseUp,
                   [&](int b, int, float, float) { heard.push_back("up " + std::to_string(b)); });

  test::moveTo(host, QPoint(35, 15));
  EXPECT_EQ(button->iState(), 1);
  test::clickAt(host, QPoint(35, 15));
  EXPECT_EQ(button->iState(), 1);  // no selected picture: the host reacts to MouseDown
  EXPECT_EQ(heard, (std::vector<std::string>{"move 0 at 25,5", "down 1 1", "click", "up 1"}));

  // Leaving is the host's to tell.
  test::moveTo(host, QPoint(200, 150));
  EXPECT_EQ(button->iState(), 1);
  button->MouseOut();
  EXPECT_EQ(button->iState(), 0);
  EXPECT_EQ(shown(), kNormal);
}

TEST_F(PictureButtonTest, WhitePixelsOfTheStatePictureAreNeitherDrawnNorHit) {
  givePictures(true, false);
  button->refresh();
  QSignalSpy downs(button, &inode_pic::MouseDown);
  const QPoint white(15, 20), coloured(35, 20);  // host points over the white and blue parts

  // The table shows through the white part.
  const QImage seen = host.grab().toImage();
  EXPECT_EQ(seen.pixel(white), QColor(0, 96, 48).rgb());
  EXPECT_EQ(seen.pixel(coloured), kNormal);

  EXPECT_EQ(test::widgetAt(host, white), &host);
  EXPECT_EQ(test::widgetAt(host, coloured), button);
  test::clickAt(host, white);
  EXPECT_EQ(downs.count(), 0);
  EXPECT_EQ(host.presses, 1);  // the table behind gets the click
  test::clickAt(host, coloured);
  EXPECT_EQ(downs.count(), 1);
  EXPECT_EQ(host.presses, 1);

  // Pointed at, the button shows its hover picture, which has no white: the whole button is
  // its shape now.
  EXPECT_EQ(button->iState(), 1);
  EXPECT_EQ(test::widgetAt(host, white), button);
  // An empty normal picture paints nothing and keeps the shape.
  button->setMouseOriPic(QImage());
  EXPECT_EQ(test::widgetAt(host, white), button);
}

TEST_F(PictureButtonTest, DisabledShowsItsPictureOrOnlyTheCaptionAndRaisesNothing) {
  givePictures();
  button->setiFontName(QStringLiteral("宋体"));
  button->setiFontSize(9);
  button->setiColor(test::bgr(0xFFFF0000));
  button->setiCaption(QStringLiteral("赛"));
  button->setEnabled(false);
  EXPECT_EQ(shown(), kDisabled);
  QSignalSpy downs(button, &inode_pic::MouseDown);
  QSignalSpy moves(button, &inode_pic::MouseMove);
  test::moveTo(host, QPoint(35, 15));
  test::clickAt(host, QPoint(35, 15));
  EXPECT_EQ(downs.count() + moves.count(), 0);

  // Without a disabled picture: the cleared surface with the caption; the shape stays that of
  // the last picture shown (here the disabled one, which has no white).
  button->setiNotPic(QImage());
  button->refresh();
  EXPECT_EQ(countNear(button->surface(), kDisabled, 0), 0);
  EXPECT_GT(countNear(button->surface(), 0xFFFF0000), 0);
  EXPECT_EQ(test::widgetAt(host, QPoint(15, 20)), button);
}

TEST_F(PictureButtonTest, CaptionIsCentredAndNeedsAFontNameAndASize) {
  const QRgb red = 0xFFFF0000;
  auto captionPixels = [&] { return countNear(button->surface(), red); };
  button->setMouseOriPic(test::picture(kSize, kNormal));
  button->setiColor(test::bgr(red));
  button->setiCaption(QStringLiteral("麻将"));
  EXPECT_EQ(captionPixels(), 0);  // created without a font name or size

  button->setiFontName(QStringLiteral("宋体"));
  button->refresh();
  EXPECT_EQ(captionPixels(), 0);  // size 0
  button->setiFontSize(10);
  button->refresh();
  EXPECT_GT(captionPixels(), 0);
  button->setiFontName(QString());
  button->refresh();
  EXPECT_EQ(captionPixels(), 0);

  // Centred: the caption's ink is as far from the left edge as from the right.
  button->resize(80, 30);
  button->setMouseOriPic(test::picture(QSize(80, 30), kNormal));
  button->setiFontName(QStringLiteral("宋体"));
  button->setiCaption(QStringLiteral("一"));  // one horizontal stroke
  QRect ink;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 80; ++x)
      if (qRed(button->surface().pixel(x, y)) > 150) ink |= QRect(x, y, 1, 1);
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_NEAR(ink.left(), 80 - 1 - ink.right(), 3);
}

TEST_F(PictureButtonTest, InitGivesABlankEnabledButtonThatKeepsItsDisabledPicture) {
  givePictures();
  button->setiCaption(QStringLiteral("旧"));
  button->setEnabled(false);
  button->init();
  EXPECT_TRUE(button->Enabled());
  EXPECT_EQ(button->iCaption(), QString());
  EXPECT_EQ(button->iFont(), QStringLiteral("宋体"));
  EXPECT_EQ(button->iFontSize(), 10);
  EXPECT_EQ(button->iColor(), 0u);
  EXPECT_TRUE(button->MouseOriPic().isNull());
  EXPECT_TRUE(button->MouseInPic().isNull());
  EXPECT_TRUE(button->iSelectPic().isNull());
  button->refresh();
  EXPECT_EQ(test::inkBox(button->surface()), QRect());  // empty
  button->setEnabled(false);
  EXPECT_EQ(shown(), kDisabled);
}

TEST_F(PictureButtonTest, SetFormTakesThePicturesSizeTheWriteFormKeepsTheControls) {
  const QImage big = test::picture(QSize(95, 36), kNormal);
  button->setMouseOriPic(big);
  EXPECT_EQ(button->size(), kSize);
  EXPECT_EQ(button->surface().pixel(39, 19), kNormal);  // stretched over the whole control
  button->setMouseOriPicObject(big);
  EXPECT_EQ(button->size(), QSize(95, 36));
}

TEST_F(PictureButtonTest, StoredPropertiesAndTheirDefaults) {
  PropertyBag none;
  button->ReadProperties(none);
  EXPECT_EQ(button->iCaption(), QStringLiteral("1"));
  EXPECT_EQ(button->iColor(), 0xFFFFFFu);
  EXPECT_EQ(button->iFontSize(), 10);
  EXPECT_EQ(button->iFont(), QString());
  EXPECT_EQ(test::inkBox(button->surface()), QRect());  // no font name: no caption yet
  button->setiFontName(QStringLiteral("宋体"));
  button->refresh();
  EXPECT_GT(countNear(button->surface(), 0xFFFFFFFF), 0);  // "1" in white

  PropertyBag bag;
  bag.WriteProperty("inPic", test::picture(kSize, kHover));
  bag.WriteProperty("outPic", test::picture(kSize, kNormal));
  bag.WriteProperty("wColor", 0x32CCFFu);
  bag.WriteProperty("wFontSize", 12);
  bag.WriteProperty("Word", QStringLiteral("比赛"));
  button->ReadProperties(bag);
  EXPECT_EQ(button->MouseInPic().pixel(0, 0), kHover);
  EXPECT_EQ(shown(), kNormal);
  EXPECT_EQ(button->iColor(), 0x32CCFFu);
  EXPECT_EQ(button->iFontSize(), 12);
  EXPECT_EQ(button->iCaption(), QStringLiteral("比赛"));

  // A value that cannot be read leaves its property as it was.
  PropertyBag broken;
  broken.WriteProperty("inPic", QStringLiteral("not a picture"));
  broken.WriteProperty("wFontSize", QStringLiteral("big"));
  button->ReadProperties(broken);
  EXPECT_EQ(button->MouseInPic().pixel(0, 0), kHover);
  EXPECT_EQ(button->iFontSize(), 12);
}

}  // namespace
}  // namespace zq
