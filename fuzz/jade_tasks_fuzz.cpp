// Any bytes as the jade task file jadetask.xml of the program folder, read as the program reads
// it at start-up and at every table reset (loadJadeTaskXml, which initJadeTask calls) into
// tables of their own. Besides what the sanitizers catch, the tables must keep their shape:
// record 0 empty, no more records than the numbering allows, each task's prize count the size
// of its lists.
#include <QTemporaryDir>
#include <QtGlobal>
#include <cstdint>
#include <cstdlib>

#include "core/jade_models.h"
#include "items/jade/jade_task_file.h"
#include "platform/files.h"

namespace {

struct ProgramFolder {
  QTemporaryDir dir;
  zq::DiskFiles files{dir.path()};
};

ProgramFolder& folder() {
  // Lives as long as the process: libFuzzer ends it with exit().
  static auto* f = new ProgramFolder;
  return *f;
}

void check(bool holds) {
  if (!holds) std::abort();
}

void checkShape(const zq::JadeData& d) {
  check(!d.JadeLevels.empty() && d.JadeLevels.size() <= 256);
  check(!d.JadeTasks.empty() && d.JadeTasks.size() <= 32768);
  const zq::JadeLevel& noLevel = d.JadeLevels[0];
  check(noLevel.level == 0 && noLevel.color == 0 && noLevel.mutiple == 0);
  const zq::JadeTask& noTask = d.JadeTasks[0];
  check(noTask.id == 0 && noTask.PrizeNum == 0 && noTask.PrizeIds.empty());
  for (const zq::JadeTask& t : d.JadeTasks) {
    check(t.PrizeNum >= 0 && size_t(t.PrizeNum) == t.PrizeIds.size());
    check(t.PrizeIds.size() == t.PrizeCounts.size());
  }
}

void dropMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The reader logs every element it skips; at the fuzzer's pace that is only noise.
  qInstallMessageHandler(dropMessages);
  check(folder().dir.isValid());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ProgramFolder& f = folder();
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  check(f.files.write(zq::kJadeTaskFile, bytes));
  zq::JadeData d;
  zq::loadJadeTaskXml(d, f.files);
  checkShape(d);
  return 0;
}
