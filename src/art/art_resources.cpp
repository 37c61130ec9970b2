#include "art/art_resources.h"

#include <QtCore/qglobal.h>

// Outside any namespace: the resource's initialiser is a global function.
static void initResource() { Q_INIT_RESOURCE(zq_art); }

namespace zq {

void initArtResources() {
  static const bool once = (initResource(), true);
  (void)once;
}

}  // namespace zq
