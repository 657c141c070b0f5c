// The Generate and Clear commands.
#include "core/commands.h"

#include "core/sentence.h"
#include "core/word_list.h"
#include "runtime/random.h"

void GenerateSentences(std::int32_t Count, TSentenceSink& Sink) {
  // Read afresh every time, so edits to the lists show without a restart; a list that fails
  // stops the command here, before anything is appended.
  LoadWordList("opred.txt", AdjectiveList);
  LoadWordList("skaz.txt", PredicateList);
  LoadWordList("sasht.txt", NounList);
  LoadWordList("dopul.txt", ComplementList);
  Randomize();
  for (std::int32_t Made = 0; Made < Count; ++Made) Sink.Append(MakeSentence());
}

void ClearOutput(TSentenceSink& Sink) { Sink.Clear(); }
