#pragma once
// The program's pictures, compiled in at build time (drawn by tools/artgen).

namespace zq {

// Makes the compiled-in pictures readable through QtResources (":/GIF/101", ...). Call once
// before the first picture is loaded; calling again does nothing.
void initArtResources();

}  // namespace zq
