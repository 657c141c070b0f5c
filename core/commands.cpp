// The Generate and Clear commands.
#include "core/commands.h"

#include <array>
#include <string_view>

#include "core/empty_list.h"
#include "core/sentence.h"
#include "core/word_list.h"

namespace {

struct TListFile {
  std::string_view FileName;
  TWordList& List;
};

}  // namespace

void GenerateSentences(std::int32_t Count, TSentenceSink& Sink, const TReseed& Reseed) {
  const std::array<TListFile, 4> ListFiles{{{"opred.txt", AdjectiveList},
                                            {"skaz.txt", PredicateList},
                                            {"sasht.txt", NounList},
                                            {"dopul.txt", ComplementList}}};
  // Read afresh every time, so edits to the lists show without a restart; a list that fails
  // stops the command here, before anything is appended.
  for (const TListFile& File : ListFiles) LoadWordList(File.FileName, File.List);
  // A list without entries would leave a gap in every sentence; the user is told which file to
  // mend instead. With nothing to make, no list is drawn from, so none is refused.
  if (Count > 0)
    for (const TListFile& File : ListFiles) CheckListHasEntries(File.FileName, File.List);
  Reseed();
  for (std::int32_t Made = 0; Made < Count; ++Made) Sink.Append(MakeSentence());
}

void ClearOutput(TSentenceSink& Sink) { Sink.Clear(); }
