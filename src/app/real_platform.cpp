/*
 * Picks the message box from the environment and gives the process control the Link's hall
 * restorer on attach, null on detach.
 */
#include "app/real_platform.h"

#include "link/link.h"
#include "platform/widgets/qt_message_box.h"

namespace zq {

namespace {
std::unique_ptr<MessageBox> chooseMessageBox() {
  if (qEnvironmentVariable("ZQ_MESSAGE_BOX") == QLatin1String("stderr"))
    return std::make_unique<StderrMessageBox>();
  return std::make_unique<QtMessageBox>();
}
}  // namespace

// messageBox must be filled before the later member platform, whose initialiser dereferences it.
RealPlatform::RealPlatform(const QString& programFolder)
    : files(programFolder), messageBox(chooseMessageBox()) {}

void RealPlatform::attach(Link& link) { process.setHallRestorer(link.hallRestorer()); }

void RealPlatform::detach() { process.setHallRestorer(nullptr); }

}  // namespace zq
