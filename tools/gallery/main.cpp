// gallery: the program's own picture controls on one window, as the table uses them.
//
//   gallery                          shows the window (point at and press the live button)
//   gallery --screenshot FILE [MS]   runs the animations for MS milliseconds (2500 unless
//                                    given), saves the window as a PNG picture and ends
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>
#include <cstdio>
#include <vector>

#include "art/art_resources.h"
#include "common/picture_loader.h"
#include "controls/apng.h"
#include "controls/control_surface.h"
#include "controls/inode_pic.h"
#include "controls/ipic.h"
#include "controls/move_word.h"
#include "platform/resources.h"
#include "platform/timer.h"

namespace {

using namespace zq;

constexpr uint32_t kCaptionColour = 0x32CCFF;  // the match buttons' caption, 0x00BBGGRR
const QColor kFelt(18, 92, 52);
const QColor kInk(255, 236, 160);

QLabel* title(QWidget* parent, const QString& text, int x, int y, double points = 12) {
  auto* l = new QLabel(text, parent);
  l->setFont(controlFont(QStringLiteral("宋体"), points, points >= 12));
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, kInk);
  l->setPalette(p);
  l->move(x, y);
  l->adjustSize();
  return l;
}

// The picture with every pixel but the white ones darkened, as if pressed.
QImage pressed(const QImage& pic) {
  QImage out = pic.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x)
      if ((line[x] & 0xFFFFFF) != 0xFFFFFF)
        line[x] = qRgba(qRed(line[x]) * 7 / 10, qGreen(line[x]) * 7 / 10, qBlue(line[x]) * 7 / 10,
                        qAlpha(line[x]));
  }
  return out;
}

// The picture with the white around it (reached from its edges) turned into the label's
// see-through red; white inside the picture stays.
QImage onRed(const QImage& pic) {
  QImage out = pic.convertToFormat(QImage::Format_ARGB32);
  std::vector<QPoint> todo;
  for (int x = 0; x < out.width(); ++x) todo.insert(todo.end(), {{x, 0}, {x, out.height() - 1}});
  for (int y = 0; y < out.height(); ++y) todo.insert(todo.end(), {{0, y}, {out.width() - 1, y}});
  while (!todo.empty()) {
    const QPoint at = todo.back();
    todo.pop_back();
    if (!out.rect().contains(at) || out.pixel(at) != 0xFFFFFFFF) continue;
    out.setPixel(at, 0xFFFF0000);
    for (QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
      todo.push_back(at + d);
  }
  return out;
}

QImage grey(const QImage& pic) {
  return pic.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_ARGB32);
}

class Gallery : public QWidget {
 public:
  Gallery(const Resources& resources, ResourcePictures& pictures, Timers& timers)
      : resources_(resources), pictures_(pictures), timers_(timers) {
    setWindowTitle(QStringLiteral("Zarquen controls gallery"));
    setFixedSize(1010, 640);
    QPalette p = palette();
    p.setColor(QPalette::Window, kFelt);
    setPalette(p);
    setAutoFillBackground(true);
    buttons();
    banner();
    sprites();
    labels();
  }

 private:
  inode_pic* button(int x, int y, int normal, int hover, const QString& caption,
                    const QString& note) {
    auto* b = new inode_pic(this);
    b->ReadProperties(PropertyBag());
    b->init();
    b->setiState(0);
    const QImage pic = pictures_.GetResPic(normal, QStringLiteral("GIF"));
    b->setGeometry(x, y, pic.width(), pic.height());
    b->setMouseOriPic(pic);
    if (hover) b->setMouseInPic(pictures_.GetResPic(hover, QStringLiteral("GIF")));
    b->setiCaption(caption);
    b->setiFontSize(12);
    b->setiColor(kCaptionColour);
    b->refresh();
    title(this, note, x, y + pic.height() + 4, 9);
    return b;
  }

  // The picture buttons in each of their looks, and one to point at.
  void buttons() {
    title(this, QStringLiteral("inode_pic 图片按钮"), 20, 14);
    const QString caption = QStringLiteral("报名参赛");
    const QImage hover = pictures_.GetResPic(511, QStringLiteral("GIF"));
    button(20, 44, 510, 511, caption, QStringLiteral("0 normal"));
    button(130, 44, 510, 511, caption, QStringLiteral("1 hover"))->setiState(1);
    inode_pic* selected = button(240, 44, 510, 511, caption, QStringLiteral("2 selected"));
    selected->setiSelectPic(pressed(hover));
    selected->setiState(2);
    inode_pic* disabled = button(350, 44, 510, 511, caption, QStringLiteral("disabled"));
    disabled->setiNotPic(grey(pictures_.GetResPic(510, QStringLiteral("GIF"))));
    disabled->setEnabled(false);
    inode_pic* live = button(460, 44, 510, 511, caption, QStringLiteral("live: point, press"));
    live->setiSelectPic(pressed(hover));
    connect(live, &inode_pic::MouseUp, live,
            [live](int, int, float, float) { live->setiState(1); });
    live_ = live;
    inode_pic* sort = button(600, 44, 512, 513, QStringLiteral(" "), QStringLiteral("ranking"));
    sortButton_ = sort;
    button(710, 46, 520, 0, caption, QStringLiteral("match list title"));
  }

  // The banner, on a dark strip so that its see-through background shows.
  void banner() {
    title(this, QStringLiteral("moveWord 滚动横幅"), 20, 118);
    auto* strip = new QWidget(this);
    strip->setGeometry(20, 146, 970, 38);
    QPalette p = strip->palette();
    p.setColor(QPalette::Window, QColor(10, 40, 24));
    strip->setPalette(p);
    strip->setAutoFillBackground(true);
    auto* word = new moveWord(timers_, strip);
    word->setGeometry(4, 4, 962, 30);
    word->setspeed(40);
    word->setFontBold(true);
    word->Add(QStringLiteral("【比赛公告】Zarquen麻将周末大奖赛今晚八点开赛，请尽快报名！"),
              0x80FFFF, 0x202020);
    word->Add(QStringLiteral("恭喜玩家 小龙女 获得本场比赛冠军，奖金 12000 金币"));
    word->Add(QStringLiteral("系统维护将于明日凌晨三点进行"), 0x8080FF, 0x101010, 1);
  }

  void sprites() {
    title(this, QStringLiteral("APNG 精灵动画"), 20, 196);
    // The prize banner with its glow, the prize amount in digits over it.
    auto* prize = sprite(20, 226, 603, 115, 802, 1, 3);
    prize->Start(0, 200);
    const QString amount = QStringLiteral("1234567");
    for (int i = 0; i < amount.size(); ++i) {
      auto* digit = sprite(20 + 200 + 40 * i, 226 + 40, 38, 53, 801, 1, 10);
      digit->Pause(amount[i].digitValue());
    }
    // The jade amount in its frame.
    sprite(20, 372, 418, 86, 805, 1, 1)->Pause(0);
    const QString jade = QStringLiteral("2580");
    for (int i = 0; i < jade.size(); ++i)
      sprite(20 + 200 + 24 * i, 372 + 27, 22, 29, 804, 1, 10)->Pause(jade[i].digitValue());
    // A digit spinning, as the prize digits do before they stop.
    auto* spin = sprite(460, 380, 38, 53, 801, 1, 10);
    spin->Start(0, 100);
    title(this, QStringLiteral("spinning digit"), 452, 438, 9);
    // The jade task finished show.
    title(this, QStringLiteral("jade task finished (16 cells)"), 640, 196, 9);
    sprite(640, 222, 350, 350, 803, 4, 4)->Start(0, 100);
  }

  APNG* sprite(int x, int y, int w, int h, int id, int columns, int rows) {
    auto* s = new APNG(resources_, timers_, this);
    s->setGeometry(x, y, w, h);
    s->LoadAnimation(id, 0, 0, columns, rows);
    return s;
  }

  void labels() {
    title(this, QStringLiteral("iPic 图片标签"), 20, 480);
    // On white, and on red, which the label leaves see-through.
    const struct {
      int id;
      bool red;
      QString text;
    } shown[] = {{888, false, QStringLiteral("x3")},
                 {888, true, QStringLiteral("x3")},
                 {890, true, QStringLiteral("12")},
                 {895, true, QString()}};
    int x = 20;
    for (const auto& s : shown) {
      auto* label = new iPic(this);
      label->move(x, 510);
      const QImage pic = pictures_.GetResPic(s.id, QStringLiteral("GIF"));
      label->setBackPic(s.red ? onRed(pic) : pic);
      label->setFontSize(12);
      label->settext(s.text);
      x += label->width() + 20;
    }
  }

  const Resources& resources_;
  ResourcePictures& pictures_;
  Timers& timers_;
  inode_pic* live_ = nullptr;
  inode_pic* sortButton_ = nullptr;

 protected:
  // The buttons notice the pointer coming, not leaving: the window around them tells them.
  void mouseMoveEvent(QMouseEvent*) override {
    if (live_) live_->MouseOut();
    if (sortButton_) sortButton_->MouseOut();
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  QString screenshot;
  int waitMs = 2500;
  if (!args.isEmpty()) {
    bool ok = args.size() <= 3 && args[0] == "--screenshot" && args.size() >= 2;
    if (ok) screenshot = args[1];
    if (ok && args.size() == 3) waitMs = args[2].toInt(&ok);
    if (!ok || waitMs < 0) {
      std::fprintf(stderr, "usage: gallery [--screenshot FILE [MS]]\n");
      return 2;
    }
  }

  initArtResources();
  QtResources resources;
  ResourcePictures pictures(resources);
  QtTimers timers;
  Gallery gallery(resources, pictures, timers);
  gallery.setMouseTracking(true);
  gallery.show();
  if (screenshot.isEmpty()) return app.exec();

  QTimer::singleShot(waitMs, &gallery, [&] {
    QDir().mkpath(QFileInfo(screenshot).absolutePath());
    const bool saved = gallery.grab().save(screenshot, "PNG");
    if (!saved) std::fprintf(stderr, "gallery: cannot write %s\n", qPrintable(screenshot));
    app.exit(saved ? 0 : 1);
  });
  return app.exec();
}
