#pragma once
// The quick replies huifu: two lists of ready phrases from chat.ini, text phrases in List1 and
// voice phrases in List2. A double click sends a row as a chat line, to the table or to the
// private addressee; a voice phrase is also spoken at once in the own voice. Constructing
// QuickReplies installs the handlers on the window's controls; destroying it removes them.
#include <QString>
#include <QStringList>
#include <cstdint>

namespace zq {

class Client;
class Files;

// The phrases file, beside the program.
inline constexpr char kChatIniFile[] = "chat.ini";
// The most rows a list takes from the file, whatever its num says.
inline constexpr int kMaxQuickReplies = 200;

// The phrase of a row (0-based) of the own quick-reply list: List1 for kind 1, List2 for kind 2.
// The window is loaded first; a row it does not have gives "".
QString quickReplyPhrase(Client& c, int16_t kind, int row);

// The rows of a section (Phrase1, Phrase2) of the phrases file: num rows, each key 1..num in
// order, a missing key giving an empty row; num is read as its leading number and rounded,
// nothing for a missing file or a num that is missing, not a number or not above 0, and at
// most kMaxQuickReplies.
QStringList readQuickReplies(Files& files, const QString& section);

class QuickReplies {
 public:
  explicit QuickReplies(Client& client);
  ~QuickReplies();
  QuickReplies(const QuickReplies&) = delete;
  QuickReplies& operator=(const QuickReplies&) = delete;

  void huifu_Form_Load();
  // list 1 (List1, text phrases) or 2 (List2, voice phrases).
  void huifu_List_DblClick(int list, int row);
  void huifu_Picture1_Click();
  void huifu_Picture2_Click();
  void huifu_Picture1_MouseMove();
  void huifu_Picture2_MouseMove();
  void huifu_Label1_Click();

 private:
  void showList(bool text);
  Client& c_;
};

}  // namespace zq
