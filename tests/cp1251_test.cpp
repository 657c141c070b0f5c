// The program's own Windows-1251 table, byte for byte against the system's converter.
#include "runtime/cp1251.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "support/test_support.h"

namespace {

// Every byte in one test, each that differs reported with its number. A byte the system's
// converter leaves without a character shows the replacement character.
TEST(cp1251, decodes_every_byte_as_the_system) {
  for (int Byte = 0; Byte < 256; ++Byte) {
    const char Character = static_cast<char>(Byte);
    const char32_t Expected = SystemCp1251Character(Character);
    EXPECT_EQ(static_cast<std::uint32_t>(Cp1251Character(Character)),
              static_cast<std::uint32_t>(Expected))
        << "byte " << Byte;
  }
}

}  // namespace
