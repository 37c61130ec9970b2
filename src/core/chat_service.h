#pragma once
// What the link and the main window ask of chat and messages.
#include <QList>
#include <QString>
#include <cstdint>

class QWidget;

namespace zq {

class ChatService {
 public:
  virtual ~ChatService() = default;
  // The receipt of a chat frame (command 19) just decoded into Msg and RecvInfo.
  virtual void ReceiveChatFrame() = 0;
  // The chat text with each word of the filter list removed.
  virtual QString FiltChatText(const QString& text) = 0;
  // A system text in the chat log and the two-line ticker; nothing for a blank text.
  virtual void ShowSysMsg(const QString& text) = 0;
  virtual void CreateSpeakBox(int16_t view) = 0;
  // The speech bubble windows the service has made, one per seat that has spoken.
  virtual QList<QWidget*> SpeakBoxes() const = 0;
  // showMe of the speech bubble of a view.
  virtual void ShowSpeakBox(int16_t seat, const QString& phrase, int16_t perc, int16_t fadeIn,
                            int16_t fadeOut, int32_t showTime) = 0;
  // Translucency and stacking of the bubble windows.
  virtual bool SetFormAlpha(QWidget* window, int16_t alpha) = 0;
  virtual void SetTopMost(QWidget* window, bool on) = 0;
  // Starts a private chat line to view n (1..3).
  virtual void MainForm_Tou_Click(int16_t n) = 0;
  // The chat log window hidden; its lines emptied.
  virtual void HideTalk() = 0;
  virtual void ClearTalk() = 0;
  // Every speech bubble window closed.
  virtual void UnloadSpeakBoxes() = 0;
};

class NullChat final : public ChatService {
 public:
  void ReceiveChatFrame() override {}
  QString FiltChatText(const QString& text) override { return text; }
  void ShowSysMsg(const QString&) override {}
  void CreateSpeakBox(int16_t) override {}
  QList<QWidget*> SpeakBoxes() const override { return {}; }
  void ShowSpeakBox(int16_t, const QString&, int16_t, int16_t, int16_t, int32_t) override {}
  bool SetFormAlpha(QWidget*, int16_t alpha) override { return alpha >= 0 && alpha <= 255; }
  void SetTopMost(QWidget*, bool) override {}
  void MainForm_Tou_Click(int16_t) override {}
  void HideTalk() override {}
  void ClearTalk() override {}
  void UnloadSpeakBoxes() override {}
};

}  // namespace zq
