// The memo's lines as the output of the commands, decoded from Windows-1251 for display.
#pragma once

#include <QString>
#include <utility>

#include "core/commands.h"
#include "widgets/memo.h"

// A Windows-1251 line as the memo shows it: decoded, each control character but TAB a visible mark.
QString SentenceAsShown(std::string_view Line);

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
