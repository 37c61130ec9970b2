#pragma once
// The test plug-in's chest pictures, drawn on the fly.
#include <QImage>

namespace zq::testplugin {

QImage closedChest(int width, int height);
QImage openedChest(int width, int height);

}  // namespace zq::testplugin
