// A downloaded goods picture: each input is the body of the HTTP answer to the client's request
// for a goods picture. The client is a player's, started from the hall's line with a goods
// catalogue of one goods whose picture is not in the picture folder yet, so the goods window's
// scheduler asks for it right after the start-up; the input answers that request. The client
// checks the body through the picture loader, stores it in the picture folder when it is a
// picture, loads it back into the goods on its next tick and redraws the goods window's page.
// Before each input the picture folder is emptied, so every input starts from the same state.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "harness/fuzz_application.h"
#include "harness/fuzz_client.h"
#include "harness/program_ends.h"
#include "support/hall_line.h"

namespace {

using namespace zq;
using namespace zq::fuzz;

constexpr double kStepSeconds = 0.05;
constexpr int kRequestSteps = 20;  // the scheduler asks within a tick or two
constexpr double kAfterSeconds = 0.2;

const char kCatalogue[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<iteminfo><download res=\"http://127.0.0.1/goods/\"/>\n"
    "<item n=\"1\"><i1 id=\"1001\" na=\"翠竹折扇\" des=\"竹骨绢面\" un=\"把\" sid1=\"g1001\" "
    "sid2=\"g1001\" qlt=\"1\" exchange=\"0\" price0=\"800\"/></item></iteminfo>\n";

struct Target {
  QTemporaryDir goods;  // the goods folder the line names: site0/iteminfo.xml and res/
  QString line;
  QString picture;  // where the picture lands
};

Target& target() {
  static Target t;  // its folder goes when the process exits
  return t;
}

[[noreturn]] void fail(const char* why) {
  std::fprintf(stderr, "fuzz: %s\n", why);
  std::abort();
}

void prepareGoodsFolder(Target& t) {
  const QDir dir(t.goods.path());
  if (!t.goods.isValid() || !dir.mkpath(QStringLiteral("site0")) ||
      !dir.mkpath(QStringLiteral("res")))
    fail("cannot make the goods folder");
  QFile catalogue(dir.filePath(QStringLiteral("site0/iteminfo.xml")));
  if (!catalogue.open(QIODevice::WriteOnly) || catalogue.write(kCatalogue) < 0)
    fail("cannot write the goods catalogue");
  QStringList fields = test::hallLineFields();
  fields[16] = t.goods.path();
  t.line = test::playerLineOf(fields);
  t.picture = dir.filePath(QStringLiteral("res/g1001.gif"));
}

test::FakeHttpGet& httpOf(FuzzClient& c) {
  return *static_cast<test::FakeHttpGet*>(c.client().platform.http);
}

// The client up to its request for the picture; false when it never asks.
bool upToTheRequest(FuzzClient& c) {
  for (int k = 0; k < kRequestSteps && httpOf(c).pending.empty() && !c.ended(); ++k)
    c.client().platform.waits.Wait(kStepSeconds);
  return !httpOf(c).pending.empty();
}

// Once: a picture the client takes, so that the inputs are known to reach the goods.
void checkAPictureArrives(const Target& t) {
  QFile::remove(t.picture);
  QImage picture(8, 8, QImage::Format_ARGB32);
  picture.fill(Qt::green);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  FuzzClient c(t.line);
  if (!c.started() || !upToTheRequest(c)) fail("the client does not ask for the goods picture");
  httpOf(c).answerOk(png);
  c.client().platform.waits.Wait(kAfterSeconds);
  const std::vector<GoodsInfo>& goods = c.client().items.AllGoods;
  if (goods.size() != 2 || !goods[1].GHasPic) fail("a picture does not reach its goods");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  startApplication();
  Target& t = target();
  prepareGoodsFolder(t);
  checkAPictureArrives(t);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Target& t = target();
  QFile::remove(t.picture);
  const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
  runTrapped([&] {
    FuzzClient c(t.line);
    if (!upToTheRequest(c)) fail("the client did not ask for the goods picture");
    httpOf(c).answerOk(body);
    c.client().platform.waits.Wait(kAfterSeconds);
  });
  return 0;
}
