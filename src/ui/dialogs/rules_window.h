#pragma once
// The rules window rule (the file rule.ini of the program folder shown whole) and the
// ready-hand chooser frmTing. Constructing the object installs the handlers on the windows'
// controls; destroying it removes them.
#include <cstddef>

namespace zq {

class Client;

// The rules text, beside the program.
inline constexpr char kRuleFile[] = "rule.ini";

class RulesWindow {
 public:
  explicit RulesWindow(Client& client);
  ~RulesWindow();
  RulesWindow(const RulesWindow&) = delete;
  RulesWindow& operator=(const RulesWindow&) = delete;

  void rule_Form_Load();
  void rule_Form_MouseMove();
  void rule_Image_close_Click();
  void rule_Image_close_MouseMove();

 private:
  Client& c_;
};

class ReadyHandChooser {
 public:
  explicit ReadyHandChooser(Client& client);
  ~ReadyHandChooser();
  ReadyHandChooser(const ReadyHandChooser&) = delete;
  ReadyHandChooser& operator=(const ReadyHandChooser&) = delete;

  void frmTing_Form_Load();
  void frmTing_imgTing_Click(size_t i);

 private:
  Client& c_;
};

}  // namespace zq
