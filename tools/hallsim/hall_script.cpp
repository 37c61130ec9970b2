/*
 * Turns script text into a list of steps and plays them against a HallServer. parseScript()
 * accepts or rejects the text as a whole; ScriptRunner then runs steps in order until one has to
 * wait. An "after" step is tried again whenever received() brings a message, and a "sleep" step is
 * ended by the timer. next_ is the step in hand, and it moves on only once that step is finished.
 */
#include "hall_script.h"

#include <QRegularExpression>
#include <QStringList>
#include <utility>

namespace zq::hallsim {

namespace {

struct Name {
  const char* name;
  uint32_t msg;
  int32_t wParam;  // for the system commands
};

constexpr Name kClientNames[] = {
    {"connecting", 0x16, 0},    {"logged-in", 0x303, 0},     {"left", 0x400, 0},
    {"playing", 0x465, 0},      {"busy", 0x466, 0},          {"hand-start", 0x467, 0},
    {"restore", 0x112, 0xF120}, {"minimize", 0x112, 0xF020},
};
constexpr Name kHallNames[] = {
    {"connect", 0x16, 0},
    {"leave", 0x303, 0},
    {"leave-now", 0x400, 0},
    {"ask-playing", 0x465, 0},
};

// Base 0 follows C, so a leading 0 means octal: "010" is 8.
std::optional<int64_t> number(const QString& text) {
  bool ok = false;
  const qlonglong v = text.toLongLong(&ok, 0);  // 0x.. hex, else decimal
  if (!ok) return std::nullopt;
  return v;
}

// A message named or numbered; for the client's system commands the name fixes wParam too.
std::optional<ScriptStep> messageStep(ScriptStep::Kind kind, const QString& text,
                                      const auto& names) {
  ScriptStep step;
  step.kind = kind;
  for (const Name& n : names) {
    if (text != QLatin1String(n.name)) continue;
    step.message = {n.msg, n.wParam, 0};
    // Restore and minimize share message 0x112 and differ only in wParam, so there it has to
    // match. A message given by number keeps anyWParam true, so "after 0x112" takes either.
    step.anyWParam = n.msg != 0x112;
    return step;
  }
  const auto v = number(text);
  if (!v || *v < 0 || *v > 0xFFFFFFFFll) return std::nullopt;
  step.message.msg = static_cast<uint32_t>(*v);
  return step;
}

}  // namespace

QString clientMessageName(const HallMessage& m) {
  for (const Name& n : kClientNames)
    if (m.msg == n.msg && (m.msg != 0x112 || m.wParam == n.wParam)) return QLatin1String(n.name);
  return QStringLiteral("?");
}

std::optional<std::vector<ScriptStep>> parseScript(const QString& text, QString* error) {
  std::vector<ScriptStep> steps;
  // Splitting comes before comments are cut, so a ';' inside a comment ends it and the text behind
  // it is read as a step.
  const QStringList lines = text.split(QRegularExpression(QStringLiteral("[;\n]")));
  for (QString line : lines) {
    line = line.section(QLatin1Char('#'), 0, 0).simplified();
    if (line.isEmpty()) continue;
    const QStringList words = line.split(QLatin1Char(' '));
    const QString& verb = words[0];
    std::optional<ScriptStep> step;
    if (verb == QLatin1String("after") && words.size() == 2) {
      step = messageStep(ScriptStep::After, words[1], kClientNames);
    } else if (verb == QLatin1String("order") && words.size() >= 2 && words.size() <= 4) {
      step = messageStep(ScriptStep::Order, words[1], kHallNames);
      // W and L replace the values from the name table. Casting keeps the low 32 bits, so
      // 0xFFFFFFFF becomes -1; an unreadable word drops the whole step.
      for (int i = 2; step && i < words.size(); ++i) {
        const auto v = number(words[i]);
        if (!v)
          step.reset();
        else
          (i == 2 ? step->message.wParam : step->message.lParam) = static_cast<int32_t>(*v);
      }
    } else if (verb == QLatin1String("sleep") && words.size() == 2) {
      const auto v = number(words[1]);
      if (v && *v >= 0 && *v <= 600000) step = ScriptStep{ScriptStep::Sleep, {}, true, int(*v)};
    } else if (verb == QLatin1String("close") && words.size() == 1) {
      step = ScriptStep{ScriptStep::Close, {}, true, 0};
    }
    if (!step) {
      if (error) *error = QStringLiteral("cannot read the script step \"%1\"").arg(line);
      return std::nullopt;
    }
    steps.push_back(*step);
  }
  return steps;
}

ScriptRunner::ScriptRunner(HallServer& hall, std::vector<ScriptStep> steps,
                           std::function<void(const QString&)> print)
    : hall_(hall), steps_(std::move(steps)), print_(std::move(print)) {
  sleep_.setSingleShot(true);
  // run() leaves next_ on the sleep step, so the timer has to step past it before going on.
  QObject::connect(&sleep_, &QTimer::timeout, [this] {
    sleeping_ = false;
    ++next_;
    advance();
  });
}

// Messages are kept even while the runner sleeps or waits for something else, so a later "after"
// can still find them.
void ScriptRunner::received(const HallMessage& m) {
  received_.push_back(m);
  advance();
}

void ScriptRunner::advance() {
  while (!done() && !sleeping_ && run(steps_[next_])) ++next_;
}

bool ScriptRunner::run(const ScriptStep& step) {
  switch (step.kind) {
    case ScriptStep::After:
      // The search also passes over messages that do not match, for good: with 0x16 and 0x303
      // received, "after logged-in" sets matched_ to 2, and a later "after connecting" needs a new
      // 0x16.
      for (size_t i = matched_; i < received_.size(); ++i) {
        const HallMessage& m = received_[i];
        if (m.msg == step.message.msg && (step.anyWParam || m.wParam == step.message.wParam)) {
          matched_ = i + 1;
          return true;
        }
      }
      return false;
    case ScriptStep::Order: {
      // The step counts as done even when no client is connected and the order reaches nobody.
      const int to = hall_.order(step.message);
      print_(QStringLiteral("order 0x%1 %2 %3 (to %4 client(s))")
                 .arg(step.message.msg, 0, 16)
                 .arg(step.message.wParam)
                 .arg(step.message.lParam)
                 .arg(to));
      return true;
    }
    case ScriptStep::Sleep:
      sleeping_ = true;
      sleep_.start(step.ms);
      return false;  // the timer moves on
    case ScriptStep::Close:
      // If this runs inside the hall's onMessage, the hall closes only after its read loop, and
      // the steps that follow run before that.
      hall_.close();
      return true;
  }
  return true;
}

}  // namespace zq::hallsim
