#pragma once
// The leave confirmation frmExit and the game-over notice frmOtherExit: their load events and
// their buttons, on the Client's models. Constructing the object installs the handlers on the
// dialogs' controls; destroying it removes them.
namespace zq {

class Client;

class LeaveDialogs {
 public:
  explicit LeaveDialogs(Client& client);
  ~LeaveDialogs();
  LeaveDialogs(const LeaveDialogs&) = delete;
  LeaveDialogs& operator=(const LeaveDialogs&) = delete;

  void frmExit_Form_Load();
  void frmExit_pbCloseMe_Click();
  void frmExit_pbCancel_Click();
  void frmOtherExit_Form_Load();
  void frmOtherExit_imgOK_Click();
  void frmOtherExit_imgCancel_Click();

  // A leave through either dialog is under way (it waits, and events run meanwhile).
  bool leaving() const { return leaving_; }

 private:
  // The plug-in shut down, when it is up.
  void exitPlugin();
  // The table reset after leaving it: the desk, the hand's data and the desk's pictures.
  void resetAfterLeaving();

  Client& c_;
  bool leaving_ = false;
};

}  // namespace zq
