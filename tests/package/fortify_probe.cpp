// A read whose size the compiler cannot prove: under glibc's fortification it becomes the checked
// variant, which shows that the build's flags fortify.
#include <unistd.h>

#include <cstddef>

namespace {
char buffer[16];
}

ssize_t RimovarFortifyProbe(int descriptor, std::size_t size) {
  return read(descriptor, buffer, size);
}
