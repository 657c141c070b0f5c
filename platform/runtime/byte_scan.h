// The one fast search of the reader: the first byte of a chunk that something holds for.
#pragma once

#include <cstddef>
#include <string_view>

// A test of a search as a byte, all ones where it holds. Tests joined as masks with &, | and ~
// make one vector instruction each, where GCC spends two on the "not" of a bool: a predicate of
// many tests, as skipping a Windows-1251 list's comments is, runs a tenth faster so. Written as a
// negation, for GCC makes no vector code of a conditional here.
using TMask = unsigned char;
constexpr TMask Where(bool Holds) { return static_cast<TMask>(-static_cast<int>(Holds)); }

// Debian builds for the x86-64 of 2003, whose vectors are 16 bytes. A function that holds a block
// search is built a second time for AVX2's 32 bytes, and the loader takes that copy where the
// processor has it: the searches take half the time, which brings the huge lists that are read
// twice, because their first letter comes last or never, from 2.5 to 1.9 times `wc -l`. Only for
// a function that its file alone knows: GCC and Clang disagree on the name of the copies of one
// that another file calls, and on static libraries the link then fails.
// Windows's executables have no ifunc, which the copies are chosen through.
#if defined(__x86_64__) && !defined(_WIN32)
#define RIMOVAR_BLOCK_SEARCH __attribute__((target_clones("avx2", "default")))
#else
#define RIMOVAR_BLOCK_SEARCH
#endif

// The first index from From on where Found(Data, Index) holds, or Bytes.size(); Found may look
// back at bytes before From that the caller holds valid. Each block of 256 bytes is tested whole,
// without a branch, which the compiler makes vector code of: a huge list whose short lines are all
// skipped, or that is ASCII up to its end, is then read at about the speed of `wc -l`, where a loop
// that stops at every line costs several times that. Found must combine its tests with & and |.
// Inlined always, so that its loop is built for the vectors of the function that holds it.
template <typename TFound>
[[gnu::always_inline]] inline std::size_t FirstWhere(std::string_view Bytes, std::size_t From,
                                                     TFound Found) {
  constexpr std::size_t Block = 256;
  const char* Data = Bytes.data();
  std::size_t Index = From;
  for (; Index + Block <= Bytes.size(); Index += Block) {
    unsigned char Any = 0;  // a byte, not a bool, which GCC makes no vector code of
    for (std::size_t Offset = 0; Offset < Block; ++Offset)
      Any |= static_cast<unsigned char>(Found(Data, Index + Offset));
    if (Any) break;  // the loop below finds which byte of the block it is
  }
  for (; Index < Bytes.size(); ++Index)
    if (Found(Data, Index)) return Index;
  return Bytes.size();
}
