// The two commands the window offers, written against an output of lines.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "runtime/random.h"

// Where the commands put their sentences: an ordered list of Windows-1251 lines.
class TSentenceSink {
 public:
  virtual void Append(std::string_view Line) = 0;
  virtual void Clear() = 0;

 protected:
  ~TSentenceSink() = default;
};

// How Generate reseeds the random source once the lists have loaded: from the clock, as the
// window does, unless told otherwise (print mode takes the system's randomness or a given seed).
using TReseed = std::function<void()>;

// Reloads the four lists, reseeds the random source and appends Count sentences, each as soon
// as it is made. Raises EInOutError when a list can't be loaded, and, when Count is 1 or more,
// EEmptyList for the first list that loaded without entries; then nothing is appended and the
// random source is not reseeded.
void GenerateSentences(std::int32_t Count, TSentenceSink& Sink, const TReseed& Reseed = Randomize);

void ClearOutput(TSentenceSink& Sink);
