// The quick-reply and emoticon-picker windows over their models, offscreen.
#include "ui/chat/chat_windows.h"

#include <QListWidget>

#include "chat/chat_side_windows.h"
#include "controls/ani_gif.h"
#include "main_window_fixture.h"
#include "platform/text_codec.h"

namespace zq::test {
namespace {

class ChatWindowsTest : public MainWindowFixture {
 protected:
  ChatSideWindows side{client};
};

// The lists show the file's phrases and a double click on a row reaches the model's handler
// with the list and the row.
TEST_F(ChatWindowsTest, QuickRepliesShowThePhrasesAndReportDoubleClicks) {
  ASSERT_TRUE(fake.files.write(
      QStringLiteral("chat.ini"),
      gbk::encode(
          QStringLiteral("[Phrase1]\r\nnum=2\r\n1=甲\r\n2=乙\r\n[Phrase2]\r\nnum=1\r\n1=丙\r\n"))));
  auto* window = qobject_cast<QuickReplyWindow*>(form->huifu);
  ASSERT_NE(window, nullptr);
  client.MainForm.imgword2.click();
  EXPECT_TRUE(window->isVisible());
  ASSERT_EQ(window->List1->count(), 2);
  EXPECT_EQ(window->List1->item(1)->text(), QStringLiteral("乙"));
  EXPECT_TRUE(window->List1->isVisible());
  EXPECT_FALSE(window->List2->isVisible());
  std::vector<std::pair<int, int>> clicks;
  client.huifu.List_DblClick = [&](int list, int row) { clicks.emplace_back(list, row); };
  emit window->List1->itemDoubleClicked(window->List1->item(1));
  emit window->List2->itemDoubleClicked(window->List2->item(0));
  EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{1, 1}, {2, 0}}));
}

// The picker's cells play the emoticons of the page and follow the paging; a click on a cell
// widget reaches its control.
TEST_F(ChatWindowsTest, PickerCellsPlayThePagesEmoticons) {
  auto* window = qobject_cast<EmoticonPickerWindow*>(form->frmBiaoqing);
  ASSERT_NE(window, nullptr);
  client.MainForm.imgword1.click();
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->size(), QSize(348, 213));
  for (ucAniGIF* cell : window->ucAni_DBQ) EXPECT_GT(cell->FrameCount(), 0);
  EXPECT_EQ(window->ucAni_DBQ[0]->geometry(), QRect(18, 43, 73, 73));
  client.frmBiaoqing.Cmd_Dnp.click();
  client.frmBiaoqing.Cmd_Dnp.click();
  EXPECT_GT(window->ucAni_DBQ[1]->FrameCount(), 0);
  EXPECT_EQ(window->ucAni_DBQ[2]->FrameCount(), 0);
  int clicked = -1;
  client.frmBiaoqing.ucAni_DBQ[1].handlers.click = [&] { clicked = 1; };
  emit window->ucAni_DBQ[1]->Click();
  EXPECT_EQ(clicked, 1);
}

}  // namespace
}  // namespace zq::test
