#pragma once
// The match feature's model: the configuration and its download, the match messages from the
// server and the match requests to it, the instances' life, jade pools and champions, and the
// match table mode. It moves the control model of the table; the panels are MatchPanels.
#include <QString>
#include <functional>
#include <memory>

#include "core/match_service.h"
#include "match/match_panels.h"

namespace zq {

class Client;
struct HttpReply;
struct MatchInstance;

class Match final : public MatchService {
 public:
  explicit Match(Client& c);
  ~Match() override;

  // MatchService
  void initMatchData() override;
  int16_t GetMatchTypeById(int32_t id) override;
  void ShowMainFormByMatchType() override;
  void refreshLeftTime() override;
  void tablePointerMoved() override { panels_->tablePointerMoved(); }
  void MsgDecode_47(const NetPacket& frame) override;
  // The table players' match scores and places of message 47 in their seats' labels.
  void showTableMatchInfo();
  void MsgDecode_Match(const NetPacket& frame) override;
  void QueueMatchPacket(NetPacket& frame) override;

  // The panels, clock and banner; NullMatchPanels until they are set.
  void setPanels(std::unique_ptr<MatchPanels> panels);
  MatchPanels& panels() { return *panels_; }
  // The branch of the banner and prize messages (93, 94, 95) that share the match codes;
  // dropped until set. The goods and gold messages go to the items service.
  std::function<void(const NetPacket&)> prizeBranch;
  // Switches the keep-alive timer (a match table stops it at message 47).
  std::function<void(bool on)> setKeepAlive;

  // Configuration (match_config_file.cpp).
  bool GetAllMatch();
  int16_t GetMatchInfoIndex(int32_t id) const;
  int16_t GetCurMatchIndex(int32_t id) const;
  // The configuration file's path in its folder, or empty when the name is not one plain file
  // name. The server names the file; it is kept in a folder of its own beside the program's
  // files, so no name it gives can replace one of them.
  QString matchFilePath() const;
  static constexpr const char* kConfigFolder = "match";

  // Message 80 and the download (config_message.cpp).
  bool GetMatchFileName();
  bool checkMd5();
  void downloadDone(const HttpReply& reply);
  // The most bytes a configuration file may have.
  static constexpr qint64 kMaxConfigBytes = 4 * 1024 * 1024;

  // Requests (requests.cpp). Each returns false when the send ring refused the frame.
  bool SendSignUp(const MatchInstance& instance);
  bool SendGetSortList(int32_t id);
  bool SendGetServerTime();

  // The list rows and the linking of instances to their configuration (list_rows.cpp).
  void splitMatchInfo();
  // Links the instances (once per instance list), corrects the page and fills it; false when
  // there is nothing to show or an instance cannot be linked.
  bool InitCurMatchShow(int16_t& page);

  // Jade pools and prizes (jade_pools.cpp).
  bool SetMatchPrize(int32_t id, int32_t pool, const QString& startText);

  // The step shared by the match branches that find the feature not usable.
  void SwitchMatchesOff();
  void hideMatchButtons();

 private:
  // Branches, each given a frame whose fields lie in their ranges.
  void msg72(const NetPacket& f);
  void msg73(const NetPacket& f);
  void msg74(const NetPacket& f);
  void msg75(const NetPacket& f);
  void msg80(const NetPacket& f);
  void msg82(const NetPacket& f);
  void msg83(const NetPacket& f);
  void msg87(const NetPacket& f);
  void msg88(const NetPacket& f);
  void msg89(const NetPacket& f);
  void msg90(const NetPacket& f);

  void switchOffForMessage80();
  // A message 80 that names a file supersedes the download before it: only the answer to the
  // last request is taken.
  void supersedeDownload();
  void moveNextInstanceIn(MatchInstance& m);
  void showListAfterLoad();
  // The match button and its toggle (expanded) on the table, once the list is built.
  void showMatchButton();
  // The list page the match panel keeps in its tag.
  int16_t shownPage() const;
  QString startText(uint32_t seconds) const;
  uint32_t tick() const;
  void showSysMsg(const QString& text);

  Client& c_;
  std::unique_ptr<MatchPanels> panels_;
  // The download answered is the one the last message 80 started; none after the model goes.
  uint64_t downloadRequest_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Whether every field of a match frame lies in the range its message allows (counts within
// what the frame holds, 32-bit values below 2^31, 16-bit counts below 2^15).
bool matchFrameValid(const NetPacket& frame);

}  // namespace zq
