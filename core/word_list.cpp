// Loads the word lists from their files and draws entries from them.
#include "core/word_list.h"

#include "runtime/random.h"
#include "runtime/text_file.h"

TWordList AdjectiveList;
TWordList PredicateList;
TWordList NounList;
TWordList ComplementList;

void LoadWordList(std::string_view FileName, TWordList& List) {
  TTextFile File(FileName);  // raises before List is touched when the file can't be opened
  List.Count = 0;
  std::array<char, TPhrase::Capacity> Line;
  // One line is read even from an empty file. An empty line would give a sentence with a
  // missing word, so it is skipped like a comment; past the last slot nothing more is read.
  // Runs of comments and empty lines are passed over in bulk, which a list of many short
  // comments needs to read at the speed of its bytes, not of its lines; so every line read here
  // is kept unless it is empty.
  do {
    File.SkipEmptyAndMarkedLines(';');
    const std::string_view Text = File.ReadLine(Line);
    if (!Text.empty()) {
      List.Entries[List.Count].Assign(Text);
      ++List.Count;
    }
  } while (List.Count < TWordList::Capacity && !File.Eof());
  // Only a list without entries needs a cause.
  List.LineFeedsAlone = List.Count == 0 && File.LoneLineFeedSkipped();
}

TPhrase PickEntry(const TWordList& List) {
  const std::int32_t Index = Random(List.Count);
  if (Index < 0 || Index >= List.Count) return {};
  return List.Entries[Index];
}
