#pragma once
// The heap's free memory given back to the system.

namespace zq {

// Gives the pages that the heap holds free back to the system (glibc's malloc_trim). Each
// hand allocates and frees its pictures, texts and frames; the allocator keeps what was freed
// for later, scattered between blocks still in use, so over a long session the resident memory
// creeps up although nothing is lost. Called once a hand, between hands. Does nothing where
// the C library has no such call.
void returnFreedMemory();

}  // namespace zq
