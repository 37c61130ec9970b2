#include "ui/mainwindow/information_window.h"

#include <QFontMetricsF>
#include <QPainter>

#include "core/client.h"

namespace zq {

namespace {

constexpr QSizeF kFormSize(220, 170);
constexpr double kFontSize = 10;
const QColor kValueColour(72, 38, 14);
const QColor kNameColour(150, 104, 58);

// Each label's place on the form, and the short name the window writes in front of it.
struct Field {
  QPointF at;
  const char* name;
};
constexpr double kNameWidth = 36;
constexpr std::array<Field, 9> kFields{{
    {{50, 34}, "昵称"},    // Inf(0) nickname
    {{50, 56}, "性别"},    // Inf(1) sex
    {{50, 78}, "地区"},    // Inf(2) location
    {{50, 100}, "积分"},   // Inf(3) score
    {{150, 56}, "会员"},   // Inf(4) member grade
    {{150, 100}, "登录"},  // Inf(5) logins
    {{150, 122}, "掉线"},  // Inf(6) offline count
    {{50, 122}, "胜局"},   // Inf(7) wins
    {{50, 144}, "负局"},   // Inf(8) losses
}};

}  // namespace

void Information_Form_Load(InformationModel& m) {
  m.Form.setSize(kFormSize.width(), kFormSize.height());
  for (size_t i = 0; i < m.Inf.size(); ++i) {
    Control& label = m.Inf[i];
    label.move(kFields[i].at.x(), kFields[i].at.y());
    label.setFontSize(kFontSize);
    label.setForeColor(kValueColour);
    sizeLabelToText(label);
  }
}

void sizeLabelToText(Control& label) {
  const QFontMetricsF metrics(tableFont(label.fontSize() > 0 ? label.fontSize() : kFontSize));
  const QString text = label.caption().isEmpty() ? QStringLiteral(" ") : label.caption();
  label.setSize(std::ceil(metrics.horizontalAdvance(text)) + 2, std::ceil(metrics.height()));
}

InformationWindow::InformationWindow(Client& c, QWidget* owner)
    : SmallWindow(c, c.Information.Form, QStringLiteral("Information.Picture"), owner) {
  // A pop-up under the pointer: it must not take the focus from the table.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setWindowFlag(Qt::WindowDoesNotAcceptFocus);
  Information_Form_Load(c.Information);
  bindArray(binder_, Inf, c.Information.Inf, this);
  for (TextLabel* label : Inf) {
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setAutoFillBackground(false);
    dragsWindow(label);
  }
}

void InformationWindow::paintEvent(QPaintEvent* e) {
  SmallWindow::paintEvent(e);
  QPainter p(this);
  p.setFont(tableFont(kFontSize));
  p.setPen(kNameColour);
  for (const Field& f : kFields) {
    const QRectF box(f.at.x() - kNameWidth - 4, f.at.y(), kNameWidth, 18);
    p.drawText(box, Qt::AlignRight | Qt::AlignVCenter, QString::fromUtf8(f.name));
  }
}

}  // namespace zq
