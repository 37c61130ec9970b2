#pragma once
// The program's compiled-in resources: pictures by type and numeric id ("GIF" 101..978,
// "CUSTOM" 801..805) and the design pictures of forms by name ("DESIGN" "MainForm.Skin").
// They are read from memory; nothing is written to disk to load them.
#include <QByteArray>
#include <QString>
#include <optional>

namespace zq {

class Resources {
 public:
  virtual ~Resources() = default;
  // The bytes of a resource, or nothing when there is no such resource.
  virtual std::optional<QByteArray> read(const QString& type, const QString& name) const = 0;
  std::optional<QByteArray> read(const QString& type, int id) const {
    return read(type, QString::number(id));
  }
};

// Resources compiled into the program with Qt's resource system, at ":/<type>/<name>".
class QtResources final : public Resources {
 public:
  std::optional<QByteArray> read(const QString& type, const QString& name) const override;
  using Resources::read;
};

}  // namespace zq
