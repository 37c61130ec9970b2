#include "harness/model_start_up.h"

#include <QSize>

#include "ui/mainwindow/start_up.h"
#include "ui/mainwindow/window_geometry.h"

namespace zq::fuzz {

namespace {

// No window: nothing to size, frame, title or show, and no other instance to give way to.
class NoWindow final : public StartUpWindow {
 public:
  bool claimInstance() override { return true; }
  void setCaptionIdle() override {}
  void placeVertically(double, double) override {}
  void placeHorizontally(double, double) override {}
  void DrawSkinFrame() override {}
  void keepFrameUnderTable() override {}
  void show() override {}
  void setTitle(const QString&) override {}
};

}  // namespace

bool startUpOnModel(Client& c, const QString& commandText) {
  NoWindow window;
  StartUp startUp(c, window);
  return startUp.MainForm_Form_Load(commandText, QSize(kCanvasWidth, kCanvasHeight));
}

}  // namespace zq::fuzz
