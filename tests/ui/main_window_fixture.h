#pragma once
// A client on the fake platform with mocked services and its main window as the program makes
// them, a lock folder of its own for the single-instance check, and the hall's command line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "art/art_resources.h"
#include "support/client_fixture.h"
#include "support/hall_line.h"
#include "ui/mainwindow/main_form.h"
#include "ui/mainwindow/single_instance.h"
#include "ui/mainwindow/start_up.h"

namespace zq::test {

class MainWindowFixture : public ClientFixture {
 protected:
  MainWindowFixture() {
    initArtResources();
    form = std::make_unique<MainForm>(client);
    ON_CALL(*items, GetAllGoods()).WillByDefault(::testing::Return(true));
  }

  // MainForm_Form_Load with this line on a screen of this size.
  bool startUp(const QString& line, QSize screen = QSize(1024, 768)) {
    StartUp s(client, *form, instance);
    return s.MainForm_Form_Load(line, screen);
  }
  bool startUp(const QStringList& pieces, QSize screen = QSize(1024, 768)) {
    return startUp(playerLineOf(pieces), screen);
  }

  QTemporaryDir runtimeDir;
  QString lockPath = runtimeDir.filePath(QStringLiteral("zarquen.lock"));
  SingleInstance instance{lockPath};
  std::unique_ptr<MainForm> form;
};

}  // namespace zq::test
