// The program's own Windows-1251 table, byte for byte against the C library's converter.
#include "runtime/cp1251.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

// What glibc's CP1251 makes of one byte, or nothing when it has no character for it.
std::optional<char32_t> IconvCharacter(char Byte) {
  const iconv_t Converter = iconv_open("UTF-32LE", "CP1251");
  if (Converter == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no CP1251 in iconv");
  char In[1] = {Byte};
  unsigned char Out[8] = {};
  char* InNext = In;
  char* OutNext = reinterpret_cast<char*>(Out);
  std::size_t InLeft = 1, OutLeft = sizeof Out;
  const std::size_t Done = iconv(Converter, &InNext, &InLeft, &OutNext, &OutLeft);
  iconv_close(Converter);
  if (Done == static_cast<std::size_t>(-1)) return std::nullopt;
  if (sizeof Out - OutLeft != 4) throw std::runtime_error("not one character");
  return static_cast<char32_t>(Out[0] | Out[1] << 8 | Out[2] << 16 | Out[3] << 24);
}

// Every byte in one test, each that differs reported with its number. A byte iconv leaves without
// a character shows the replacement character.
TEST(cp1251, decodes_every_byte_as_iconv) {
  for (int Byte = 0; Byte < 256; ++Byte) {
    const char Character = static_cast<char>(Byte);
    const char32_t Expected = IconvCharacter(Character).value_or(U'\uFFFD');
    EXPECT_EQ(static_cast<std::uint32_t>(Cp1251Character(Character)),
              static_cast<std::uint32_t>(Expected))
        << "byte " << Byte;
  }
}

}  // namespace
