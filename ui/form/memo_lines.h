// The memo's lines as the output of the commands, decoded from Windows-1251 for display.
#pragma once

#include "core/commands.h"
#include "widgets/memo.h"

class TMemoLines final : public TSentenceSink {
 public:
  explicit TMemoLines(TMemo& Memo) : Memo(Memo) {}

  void Append(std::string_view Line) override;
  void Clear() override;

 private:
  TMemo& Memo;
};
