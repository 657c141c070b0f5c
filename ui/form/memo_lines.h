// The memo's lines as the output of the commands, decoded from Windows-1251 for display.
#pragma once

#include <QStringDecoder>
#include <optional>

#include "core/commands.h"
#include "widgets/memo.h"

class TMemoLines final : public TSentenceSink {
 public:
  explicit TMemoLines(TMemo& Memo) : Memo(Memo) {}

  void Append(std::string_view Line) override;
  void Clear() override;

 private:
  TMemo& Memo;
  // Made at the first sentence: the code page comes from ICU, whose data a window that only
  // starts and waits has no need to bring into memory.
  std::optional<QStringDecoder> Decoder;
};
