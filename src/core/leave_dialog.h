#pragma once
// The leave dialog frmExit as the command bar and the keyboard open and close it.

namespace zq {

class Client;

// Hidden when shown. Otherwise centred on the main window with the warning the table's state
// calls for (the hand about to start, or a hand being played by the own seat), and shown in
// front. Labels the state does not concern keep what they had.
void toggleLeaveDialog(Client& c);

}  // namespace zq
