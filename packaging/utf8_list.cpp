// Build step: writes a Windows-1251 word list as UTF-8 with LF line ends, for the menu's copies.
//
// The characters come from the program's own code-page table, the one the window shows text
// with, so a copy holds exactly the text the sample shows. What a UTF-8 list cannot say the same
// way stops the build instead of giving a copy whose entries differ: an LF without a CR (it
// stays inside a Windows-1251 entry but ends a UTF-8 line) and the byte 0x98, which has no
// character.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "runtime/cp1251.h"

namespace {

void AppendUtf8(char16_t Character, std::string& Out) {
  if (Character < 0x80) {
    Out += static_cast<char>(Character);
  } else if (Character < 0x800) {
    Out += static_cast<char>(0xC0 | (Character >> 6));
    Out += static_cast<char>(0x80 | (Character & 0x3F));
  } else {
    Out += static_cast<char>(0xE0 | (Character >> 12));
    Out += static_cast<char>(0x80 | ((Character >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (Character & 0x3F));
  }
}

// The UTF-8 form of List, or an empty text with Error set.
std::string ToUtf8(const std::string& List, std::string& Error) {
  std::string Out;
  for (std::size_t At = 0; At < List.size(); ++At) {
    const char Byte = List[At];
    if (Byte == '\x1A') {
      break;  // the rest is no part of the list
    }
    if (Byte == '\r') {
      Out += '\n';
      if (At + 1 < List.size() && List[At + 1] == '\n') {
        ++At;
      }
      continue;
    }
    const char16_t Character = Cp1251Character(Byte);
    if (Byte == '\n' || Character == u'\uFFFD') {
      Error = "byte " + std::to_string(At) +
              (Byte == '\n' ? " is an LF without a CR before it" : " has no character");
      return {};
    }
    AppendUtf8(Character, Out);
  }
  return Out;
}

}  // namespace

int main(int Argc, char** Argv) {
  if (Argc != 3) {
    std::cerr << "usage: " << Argv[0] << " WINDOWS-1251-LIST UTF-8-LIST\n";
    return 2;
  }
  std::ifstream In(Argv[1], std::ios::binary);
  if (!In) {
    std::cerr << Argv[1] << ": cannot be opened\n";
    return 1;
  }
  const std::string List{std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
  std::string Error;
  const std::string Utf8 = ToUtf8(List, Error);
  if (!Error.empty()) {
    std::cerr << Argv[1] << ": " << Error << ": a UTF-8 copy would read otherwise\n";
    return 1;
  }
  {
    std::ofstream Out(Argv[2], std::ios::binary | std::ios::trunc);
    Out << Utf8;
    if (Out.flush()) {
      return 0;
    }
  }
  // No half copy is left for the next build to take as done.
  std::remove(Argv[2]);
  std::cerr << Argv[2] << ": cannot be written\n";
  return 1;
}
