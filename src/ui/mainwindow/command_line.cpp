/*
 * Turns the start-up line into a CmdLine in two stages. readCmdLine splits the text, settles which
 * pieces are fields, goods or the watched id, and lets a FieldReader store them by number; a
 * number that fails is noted in malformed and reading goes on. refusedField then judges the
 * finished result, because whether a bad field matters depends on the connection mode and on
 * watching.
 */
#include "ui/mainwindow/command_line.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <optional>

namespace zq {

namespace {

const QChar kSep = QLatin1Char('$');

// A whole number: an optional sign and decimal digits, spaces around it allowed.
std::optional<int32_t> wholeNumber(const QString& text, int32_t min, int32_t max) {
  static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
  const QString t = text.trimmed();
  if (!whole.match(t).hasMatch()) return std::nullopt;
  bool ok = false;
  const qlonglong v = t.toLongLong(&ok);
  // Digits too long for 64 bits make ok false; 65536 converts well but is out of range for a port.
  if (!ok || v < min || v > max) return std::nullopt;
  return static_cast<int32_t>(v);
}

// The number a text begins with, as far as it reads as one (leading spaces skipped); 0 when
// it begins with none.
double leadingNumber(const QString& text) {
  // "12abc" gives 12 and "-.5e2x" gives -50; the match stops where the text no longer reads as a
  // number.
  static const QRegularExpression lead(
      QStringLiteral("^\\s*([+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?)"));
  const auto m = lead.match(text);
  return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

std::optional<double> userId(const QString& text) {
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(v) || v < 0) return std::nullopt;
  return v;
}

// On failure the target keeps its value and the field number goes into malformed, so callers need
// no error path of their own.
class FieldReader {
 public:
  explicit FieldReader(CmdLine& line) : line_(line) {}

  void port(int field, const QString& text, uint16_t& into) {
    if (auto v = wholeNumber(text, 0, 65535))
      into = static_cast<uint16_t>(*v);
    else
      line_.malformed.push_back(field);
  }
  void int16(int field, const QString& text, int16_t& into) {
    if (auto v = wholeNumber(text, INT16_MIN, INT16_MAX))
      into = static_cast<int16_t>(*v);
    else
      line_.malformed.push_back(field);
  }

  void field(int n, const QString& text) {
    CmdLine& l = line_;
    switch (n) {
      case 1:
        l.account = text;
        break;
      case 2:
        l.LoginKey = text;
        break;
      case 3:
        l.ServerHost = text;
        break;
      case 4:
        port(4, text, l.ServerPort);
        break;
      case 5:
        l.room = text;
        break;
      case 6:
        int16(6, text, l.ConnectMode);
        break;
      case 7:
        l.ProxyHost = text;
        break;
      case 8:
        port(8, text, l.ProxyPort);
        break;
      case 9:
        l.ProxyUser = text;
        break;
      case 10:
        l.ProxyPass = text;
        break;
      case 11:
        // Never malformed: text without a leading number reads as 0 and so as false.
        l.UseCaption = leadingNumber(text) == 1.0;
        break;
      case 12:
        l.HallCaption = text;
        break;
      case 13:
        l.GameCaption = text;
        break;
      case 14:
        int16(14, text, l.Prop_swicth);
        break;
      case 15:
        int16(15, text, l.LoginSiteId);
        break;
      default:
        break;
    }
  }

 private:
  CmdLine& line_;
};

}  // namespace

bool CmdLine::isMalformed(int field) const {
  return std::find(malformed.begin(), malformed.end(), field) != malformed.end();
}

int CmdLine::refusedField() const {
  // The mode comes first, since a malformed one keeps its start value 0 and would otherwise pass
  // for a direct connection.
  if (isMalformed(6)) return 6;
  const bool direct = ConnectMode == 0, proxy = ConnectMode == 5;
  if ((direct || proxy) && isMalformed(4)) return 4;
  if (proxy) {
    if (isMalformed(8)) return 8;
    if (ProxyUser.size() > kProxyTextMax) return 9;
    if (ProxyPass.size() > kProxyTextMax) return 10;
  }
  // A spectator line with three fields gives 4, the first field it lacks.
  if (IsWatching && fieldCount < kSpectatorFields) return fieldCount + 1;
  if (IsWatching && isMalformed(kWatchedIdField)) return kWatchedIdField;
  return 0;
}

CmdLine readCmdLine(const QString& commandText) {
  CmdLine line;
  line.text = commandText.trimmed();
  // Without this return an empty line, which does not end with the separator, would be taken for a
  // spectator's.
  if (line.text.isEmpty()) return line;
  line.IsWatching = !line.text.endsWith(kSep);

  // pieces.last() is what follows the last "$": empty for a player, the id for a spectator.
  const QStringList pieces = line.text.split(kSep);
  const qsizetype n = pieces.size();
  // A full player's line has 17 separators and so 18 pieces: fields in pieces 0 to 14, goods in 15
  // and 16, and the empty end in 17.
  line.hasGoods = n >= 3;
  qsizetype fieldPieces = n - 1;  // the "$"-terminated pieces
  if (line.IsWatching) {
    if (auto id = userId(pieces.last()))
      line.uidnum = *id;
    else
      line.malformed.push_back(kWatchedIdField);
    // Fields 1 to 5 always come first; the goods pieces are only ever found after them.
    line.hasGoods = fieldPieces >= kSpectatorFields + 2;
    // With five fields, two goods pieces and the id, 7 terminated pieces become 5 fields. With 6
    // pieces the limit of 7 is not met, and the sixth is read as field 6.
    if (line.hasGoods) fieldPieces -= 2;
  }

  FieldReader reader(line);
  // The cap keeps the goods pieces of a full player's line from being counted as fields 16 and 17.
  line.fieldCount = static_cast<int>(std::min<qsizetype>(fieldPieces, kCmdLineFields));
  for (int f = 1; f <= line.fieldCount; ++f) reader.field(f, pieces[f - 1]);

  if (line.hasGoods) {
    line.GoodsBaseDir = pieces[n - 2];
    reader.int16(kGoodsSiteField, pieces[n - 3], line.GoodsSiteId);
  }
  return line;
}

QString cmdFieldName(int field) {
  switch (field) {
    case 4:
      return QStringLiteral("游戏服务器端口");
    case 6:
      return QStringLiteral("连接方式");
    case 8:
      return QStringLiteral("代理服务器端口");
    case 9:
      return QStringLiteral("代理服务器用户名");
    case 10:
      return QStringLiteral("代理服务器密码");
    case kWatchedIdField:
      return QStringLiteral("旁观玩家编号");
    // Fields without a name of their own, such as a missing room, get the general wording for a
    // start-up argument.
    default:
      return QStringLiteral("启动参数");
  }
}

}  // namespace zq
