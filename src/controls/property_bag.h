#pragma once
// The stored design-time properties of a control: keys with values, in the order they were
// written. A value equal to its default, or no value, is not stored: reading it back gives
// the default.
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

namespace zq {

class PropertyBag {
 public:
  QVariant ReadProperty(const QString& key, const QVariant& defaultValue = {}) const {
    for (const auto& [k, v] : entries_)
      if (k == key) return v;
    return defaultValue;
  }

  void WriteProperty(const QString& key, const QVariant& value, const QVariant& defaultValue = {}) {
    std::erase_if(entries_, [&](const auto& e) { return e.first == key; });
    if (!value.isValid() || (defaultValue.isValid() && value == defaultValue)) return;
    entries_.emplace_back(key, value);
  }

  bool contains(const QString& key) const {
    for (const auto& e : entries_)
      if (e.first == key) return true;
    return false;
  }

  // Keys in the order they were written.
  QStringList keys() const {
    QStringList out;
    for (const auto& e : entries_) out << e.first;
    return out;
  }

 private:
  std::vector<std::pair<QString, QVariant>> entries_;
};

}  // namespace zq
