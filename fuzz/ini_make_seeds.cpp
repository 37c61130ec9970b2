// Writes the seeds of info_qx_fuzz and userinfo_ini_fuzz into <folder>/<target>/: each file as
// the program itself writes it, by its own routines on a client started as the fuzz targets
// start theirs: the hand record after a few settled hands (boards of the shape the score
// board's benchmark uses), the stake file after stakes confirmed by several accounts, and the
// stake file of the stake tests whose count runs past its lines.
//
//   ini_make_seeds <folder>
#include <QDir>
#include <QFile>
#include <cstdio>

#include "common/ini_file.h"
#include "core/claims_service.h"
#include "harness/fuzz_application.h"
#include "harness/fuzz_client.h"
#include "items/items.h"
#include "items/prize/chip_stake.h"

namespace {

using namespace zq;

QString outFolder;

bool keep(fuzz::FuzzClient& fc, const QString& file, const QString& target, const QString& name) {
  const std::optional<QByteArray> bytes = fc.client().platform.files.readAll(file);
  const QString folder = outFolder + QLatin1Char('/') + target;
  QDir().mkpath(folder);
  QFile out(folder + QLatin1Char('/') + name);
  if (!bytes || !out.open(QIODevice::WriteOnly) || out.write(*bytes) != bytes->size()) {
    std::fprintf(stderr, "ini_make_seeds: cannot write %s\n", qPrintable(out.fileName()));
    return false;
  }
  return true;
}

// A hand's board as the settlement leaves it: the seats' names and avatars, `detail` lines in
// each seat list, `summary` lines under it, the winner's list in red.
void fillBoard(Client& c, int hand, int detail, int summary) {
  for (size_t st = 0; st < 4; ++st)
    c.game.JuUser[st] = {QStringLiteral("玩家%1号").arg(hand * 4 + int(st)),
                         QString::number((hand + int(st)) % 20)};
  for (size_t j = 0; j < 8; ++j) {
    Control& list = c.Score.State[j];
    list.clearLines();
    if (j >= 4) {
      for (int k = 0; k < summary; ++k)
        list.addLine(QStringLiteral("最终分：%1金币").arg((hand * 37 + k) % 900 - 450));
      continue;
    }
    list.setForeColor(j == size_t(hand % 4) ? QColor(255, 0, 0) : QColor());
    list.addLine(QStringLiteral("房间底金:  100"));
    list.addLine(QStringLiteral("  "));
    list.addLine(QStringLiteral("初始:  %1金币").arg(100000 + hand * 13));
    for (int k = 3; k < detail - 1; ++k)
      list.addLine(QStringLiteral("杠花         %1花").arg((hand + k) % 9));
    list.addLine(QStringLiteral("===================="));
  }
}

bool handRecords() {
  const QString target = QStringLiteral("info_qx_fuzz");
  {
    fuzz::FuzzClient fc(fuzz::playerLine());
    fillBoard(fc.client(), 1, 29, 3);
    fc.client().services.claims->SaveJuInfo(1);
    if (!keep(fc, QStringLiteral("info.qx"), target, QStringLiteral("one-hand"))) return false;
  }
  {
    fuzz::FuzzClient fc(fuzz::playerLine());
    for (int16_t hand = 1; hand <= 3; ++hand) {
      fillBoard(fc.client(), hand, 5, 1);
      fc.client().services.claims->SaveJuInfo(hand);
    }
    if (!keep(fc, QStringLiteral("info.qx"), target, QStringLiteral("three-hands"))) return false;
  }
  // Hand 1 saved again with fewer lines: the line keys past the new count stay in the file.
  fuzz::FuzzClient fc(fuzz::playerLine());
  fillBoard(fc.client(), 1, 7, 2);
  fc.client().services.claims->SaveJuInfo(1);
  fillBoard(fc.client(), 1, 4, 0);
  fc.client().services.claims->SaveJuInfo(1);
  return keep(fc, QStringLiteral("info.qx"), target, QStringLiteral("saved-again-shorter"));
}

void confirmStake(Client& c, const char16_t* account, int16_t stake) {
  c.game.custom[0].Name = AccountId::fromText(account);
  dynamic_cast<Items&>(*c.services.items).prize().stake().saveChip(stake);
}

bool stakeFiles() {
  const QString target = QStringLiteral("userinfo_ini_fuzz");
  {
    fuzz::FuzzClient fc(fuzz::playerLine());
    confirmStake(fc.client(), u"player1", 5);
    if (!keep(fc, QStringLiteral("userinfo.ini"), target, QStringLiteral("own-account")))
      return false;
  }
  {
    fuzz::FuzzClient fc(fuzz::playerLine());
    confirmStake(fc.client(), u"a", 4);
    confirmStake(fc.client(), u"player1", 12);
    confirmStake(fc.client(), u"张三", 1);
    confirmStake(fc.client(), u"a", 9);
    if (!keep(fc, QStringLiteral("userinfo.ini"), target, QStringLiteral("three-accounts")))
      return false;
  }
  // The stake tests' file whose count runs past its lines.
  fuzz::FuzzClient fc(fuzz::playerLine());
  classIniFile ini(fc.client().platform.files);
  ini.setINIFileName(QStringLiteral("userinfo.ini"));
  ini.WriteIniKey("user", "num", "20000");
  ini.WriteIniKey("user", "username1", "a");
  ini.WriteIniKey("user", "chip1", "4");
  return keep(fc, QStringLiteral("userinfo.ini"), target, QStringLiteral("count-past-lines"));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: ini_make_seeds <folder>\n");
    return 2;
  }
  fuzz::startApplication();
  outFolder = QString::fromLocal8Bit(argv[1]);
  return handRecords() && stakeFiles() ? 0 : 1;
}
