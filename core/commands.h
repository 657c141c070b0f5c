// The two commands the window offers, written against an output of lines.
#pragma once

#include <cstdint>
#include <string_view>

// Where the commands put their sentences: an ordered list of Windows-1251 lines.
class TSentenceSink {
 public:
  virtual void Append(std::string_view Line) = 0;
  virtual void Clear() = 0;

 protected:
  ~TSentenceSink() = default;
};

// Reloads the four lists, reseeds the random source and appends Count sentences, each as soon
// as it is made. Raises EInOutError when a list can't be loaded, and, when Count is 1 or more,
// EEmptyList for the first list that loaded without entries; then nothing is appended and the
// random source is not reseeded.
void GenerateSentences(std::int32_t Count, TSentenceSink& Sink);

void ClearOutput(TSentenceSink& Sink);
