// The memo's lines as the output of the commands, decoded from Windows-1251 for display.
#pragma once

#include <QString>
#include <cstddef>
#include <string_view>
#include <utility>

#include "core/commands.h"
#include "widgets/memo.h"

// A Windows-1251 line as the memo shows it: decoded, each control character but TAB a visible mark.
QString SentenceAsShown(std::string_view Line);

// The room AppendShownUtf8 needs for a line of Size bytes: three for each, and one it may write
// past the end of the last.
constexpr std::size_t ShownUtf8Room(std::size_t Size) { return 3 * Size + 1; }

// Writes the line as the memo shows it, in UTF-8, the bytes of SentenceAsShown(Line).toUtf8(),
// at Out, straight from a table with no string between: the terminal's path, where a million
// lines are made. Returns the end of what it wrote.
char* AppendShownUtf8(std::string_view Line, char* Out);

class TMemoLines final : public TSentenceSink {
 public:
  explicit TMemoLines(TMemo& Memo) : Memo(Memo) {}

  void Append(std::string_view Line) override;
  void Clear() override;

  // The lines appended since the last call, and the last of them as shown.
  struct TAdded {
    int Count = 0;
    QString Last;
  };
  TAdded TakeAdded() { return std::exchange(Added, {}); }

 private:
  TMemo& Memo;
  TAdded Added;
};
