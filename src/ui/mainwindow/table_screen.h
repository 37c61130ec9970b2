#pragma once
// The table screen's own events: the command bar, the pop-ups and tips around the table, the
// keyboard with the boss key, and the two embedded web pages. Everything here works on the
// control model (the Client's MainForm and small-window models); the widgets only hand their
// events to the controls' handlers, which this object installs on construction and removes
// on destruction.
#include <QPointF>
#include <cstdint>

#include "core/control.h"

namespace zq {

class Client;

class TableScreen {
 public:
  explicit TableScreen(Client& client);
  ~TableScreen();
  TableScreen(const TableScreen&) = delete;
  TableScreen& operator=(const TableScreen&) = delete;

  // --- command bar (command_buttons.cpp)
  void MainForm_AnNiu_Click(int16_t index);
  void MainForm_AnNiu_MouseMove(int16_t index);

  // --- pop-ups, tips and tooltips (popups.cpp)
  void MainForm_Pic1_Click();
  void MainForm_Pic2_Click();
  void MainForm_btn_Tip_ok_Click();
  void MainForm_pic_Tips_MouseDown(MouseButton button, QPointF at);
  void MainForm_pic_Tips_MouseMove(MouseButton button, QPointF at);
  void MainForm_pic_Tips_MouseUp(MouseButton button, QPointF at);
  // Also reached from the name, gold and level labels of a seat, and from the main tick for
  // the item plug-in's hover requests.
  void MainForm_Tou_MouseMove(int16_t index);
  void MainForm_imgBeishu_MouseMove();
  void MainForm_Imgwealth_MouseMove();

  // --- keyboard and boss key (keys.cpp); the key code may be changed by the handler
  void MainForm_Form_KeyDown(int16_t& keyCode, int16_t shift);
  void MainForm_Chat_KeyDown(int16_t& keyCode, int16_t shift);
  void MainForm_Pic1_KeyDown(int16_t& keyCode, int16_t shift);
  void MainForm_Pic2_KeyDown(int16_t& keyCode, int16_t shift);
  void MainForm_Sysmsg_KeyDown(int16_t index, int16_t& keyCode, int16_t shift);

  // --- embedded web pages (web_pages.cpp)
  void MainForm_WebBrowser1_DocumentComplete();
  void MainForm_WebBrowser1_DownloadComplete();
  void MainForm_WebBrowser1_NavigateError();
  void MainForm_WebBrowser2_DownloadComplete();
  void MainForm_WebBrowser2_NavigateError();

 private:
  void installCommandBar();
  void removeCommandBar();
  void installPopups();
  void removePopups();
  void installKeys();
  void removeKeys();
  void installWebPages();
  void removeWebPages();

  Client& c_;
};

}  // namespace zq
