/*
 * Checks that the host builds plug-ins from a library below the given program folder, and returns
 * null when the library is missing or cannot be loaded.
 */
#include "items/plugin/plugin_host.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace zq {
namespace {

TEST(PluginHost, NoLibraryMeansNoPlugin) {
  QTemporaryDir dir;
  SharedLibraryPluginHost host(dir.path());
  EXPECT_EQ(host.create(), nullptr);
}

TEST(PluginHost, ABrokenLibraryMeansNoPlugin) {
  QTemporaryDir dir;
  SharedLibraryPluginHost host(dir.path());
  QDir(dir.path()).mkpath(QStringLiteral("plugin/tools"));
  QFile f(host.libraryPath());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not a shared library");
  f.close();
  EXPECT_EQ(host.create(), nullptr);
}

TEST(PluginHost, LoadsThePluginFromThePluginFolder) {
  QTemporaryDir dir;
  SharedLibraryPluginHost host(dir.path());
  QDir(dir.path()).mkpath(QStringLiteral("plugin/tools"));
  // Copied to the path the host itself reports, so the test follows that path if it changes.
  ASSERT_TRUE(QFile::copy(QStringLiteral(ZQ_TEST_GEARLIB), host.libraryPath()));
  std::unique_ptr<ItemPlugin> plugin = host.create();
  ASSERT_NE(plugin, nullptr);
  NetPacket frame{};
  // The test library answers this byte with 42, which shows that calls really reach its code.
  frame[3] = 2;
  plugin->Rec_MSG(frame);
  EXPECT_EQ(plugin->CheckSendBuff(), 42);
  // A second instance comes from the library already loaded.
  EXPECT_NE(host.create(), nullptr);
}

}  // namespace
}  // namespace zq
