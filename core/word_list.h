// The four word lists, read from their files in the working directory, and the draw of an entry.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "runtime/short_string.h"

// Every list entry, inflected adjective and phrase: Windows-1251 text cut to 50 characters.
using TPhrase = TShortString<50>;

struct TWordList {
  static constexpr std::int32_t Capacity = 1000;
  // Slots from Count onwards may still hold text from an earlier, longer load; they are never
  // drawn.
  std::array<TPhrase, Capacity> Entries;
  std::int32_t Count = 0;
  // Of a list that the last load left empty, whether its file held an LF that no CR comes right
  // before, up to its 0x1A: the likely cause. Never of a UTF-8 list, whose lines LF ends, nor of
  // a list with entries, which needs no cause.
  bool LineFeedsAlone = false;
};

extern TWordList AdjectiveList;   // opred.txt
extern TWordList PredicateList;   // skaz.txt
extern TWordList NounList;        // sasht.txt
extern TWordList ComplementList;  // dopul.txt

// Fills List from the named file in the working directory, a Windows-1251 list or a UTF-8 one,
// whose entries it turns into Windows-1251. Raises EInOutError when the file can't be opened
// (List unchanged) or read (List keeps what was stored before the error).
void LoadWordList(std::string_view FileName, TWordList& List);

// One draw with the list's Count as the bound, and the entry it names; an empty list gives an
// empty text, after its draw all the same.
TPhrase PickEntry(const TWordList& List);
