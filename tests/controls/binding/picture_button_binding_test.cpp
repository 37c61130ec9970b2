// A picture button of the control model bound in the main window: the real button shows the
// control's picture, caption, colour and enabled state, takes its shape from the picture, and
// hands its mouse events to the control's handlers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control_kit.h"
#include "controls/inode_pic.h"
#include "ui/mainwindow/control_binder.h"
#include "ui/mainwindow/table_controls.h"

namespace zq {
namespace {

constexpr QRgb kBlue = 0xFF2040C0, kYellow = 0xFFFFCC32;

TEST(PictureButtonBinding, TheModelsButtonIsARealPictureButton) {
  ZOrder order;
  Control ImgShowMatch(order, ControlKind::PictureButton);
  ImgShowMatch.setPlace(QRectF(20.4, 10, 95, 36));
  // The match button's look: white around a blue badge; the caption over it.
  ImgShowMatch.setPicture(test::picture(QSize(95, 36), kBlue, QRect(0, 0, 20, 36)), 510);
  ImgShowMatch.setCaption(QStringLiteral("麻将"));
  ImgShowMatch.setForeColor(QColor::fromRgb(kYellow));
  ImgShowMatch.setFontSize(12);
  std::vector<std::string> heard;
  ImgShowMatch.handlers.mouseDown = [&](MouseButton b, QPointF at) {
    heard.push_back(std::string(b == MouseButton::Left ? "left" : "other") + " down at " +
                    std::to_string(int(at.x())));
  };
  ImgShowMatch.handlers.click = [&] { heard.push_back("click"); };

  test::RecordingHost host;
  host.resize(200, 100);
  ControlBinder binder;
  EXPECT_EQ(binder.bind<PictureBox>(ImgShowMatch, &host), nullptr);  // not a picture box
  auto* button = binder.bind<inode_pic>(ImgShowMatch, &host);
  ASSERT_NE(button, nullptr);
  host.show();

  EXPECT_EQ(button->geometry(), QRect(20, 10, 95, 36));
  EXPECT_EQ(button->iCaption(), QStringLiteral("麻将"));
  EXPECT_EQ(button->iColor(), 0x32CCFFu);
  EXPECT_EQ(button->iFontSize(), 12);
  EXPECT_EQ(button->surface().pixel(94, 0), kBlue);
  EXPECT_GT(test::countNear(button->surface(), kYellow), 0);  // the caption

  // White is neither shown nor hit: the table behind gets that click.
  test::clickAt(host, QPoint(25, 20));
  EXPECT_EQ(host.presses, 1);
  EXPECT_TRUE(heard.empty());
  test::clickAt(host, QPoint(110, 40));
  EXPECT_EQ(heard, (std::vector<std::string>{"left down at 90", "click"}));

  // The hover look is the button's own: it shows while the pointer is over the button.
  const Picture lit(test::picture(QSize(95, 36), kYellow, QRect(0, 0, 20, 36)));
  ImgShowMatch.setHoverPicture(lit, 511);
  EXPECT_EQ(button->MouseInPic(), lit.image());

  // The button follows the model.
  ImgShowMatch.setCaption(QStringLiteral("排名"));
  EXPECT_EQ(button->iCaption(), QStringLiteral("排名"));
  ImgShowMatch.setEnabled(false);
  EXPECT_FALSE(button->Enabled());
  ImgShowMatch.hide();
  EXPECT_FALSE(button->isVisible());
}

}  // namespace
}  // namespace zq
