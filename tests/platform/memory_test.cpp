// returnFreedMemory gives the heap's free pages back to the system: after many small blocks
// are freed, with one block kept above them so that the heap cannot shrink by itself, the
// resident memory stays up until it is called and falls when it is.
#include "platform/memory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <vector>

namespace zq::test {
namespace {

long residentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

TEST(ReturnFreedMemory, FreedHeapPagesLeaveTheResidentMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's allocator keeps a heap of its own";
#endif
  constexpr size_t kBlocks = 64 * 1024;
  constexpr size_t kBlockBytes = 512;  // 32 MB in blocks the heap keeps (no mapping of their own)
  constexpr long kFreedKb = kBlocks * kBlockBytes / 1024;
  std::vector<char*> blocks(kBlocks);
  for (char*& b : blocks) {
    b = new char[kBlockBytes];
    std::memset(b, 1, kBlockBytes);
  }
  char* above = new char[kBlockBytes];
  std::memset(above, 1, kBlockBytes);
  for (char* b : blocks) delete[] b;

  const long freed = residentKb();
  returnFreedMemory();
  const long returned = residentKb();
  delete[] above;
  EXPECT_GT(freed - returned, kFreedKb / 2) << freed << " kB before, " << returned << " kB after";
}

}  // namespace
}  // namespace zq::test
