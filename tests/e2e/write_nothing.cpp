// Preloaded into the program: a write to standard output that takes nothing and names no error,
// as no plain file does, for the program's guard against writing for ever.
#include <sys/syscall.h>
#include <unistd.h>

#include <cstddef>

extern "C" ssize_t write(int Descriptor, const void* Bytes, std::size_t Count) {
  if (Descriptor == STDOUT_FILENO) return 0;
  return ::syscall(SYS_write, Descriptor, Bytes, Count);
}
