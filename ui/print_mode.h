// Print mode: sentences written to standard output, with no window.
#pragma once

#include <cstdint>
#include <optional>

#include "words/words.h"

// Writes Count sentences from the lists in the working folder to standard output, one a line in
// UTF-8, as the window shows them, with no window; returns the exit status. The random source
// is seeded from Seed when one is given, else from the system's randomness, so that runs
// started together differ. A list that fails writes its box's text to standard error.
int PrintSentences(int Count, std::optional<std::uint64_t> Seed, TLanguage Language);
