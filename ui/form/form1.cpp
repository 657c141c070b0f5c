// The program's one window: the sentences, the count and the Generate and Clear buttons.
#include "form/form1.h"

#include "core/commands.h"

TForm1::TForm1(QWidget* Parent) : TForm(Parent) { LoadLayout(); }

void TForm1::Button1Click([[maybe_unused]] QObject* Sender) {
  // An access letter presses the button while the count may still hold a typed number that
  // leaving the control would pull into its bounds; Generate takes it as leaving would.
  SpinEdit1.CommitText();
  const TMemo::TLinesUpdate Update(Memo1);
  GenerateSentences(SpinEdit1.Value(), Memo1Lines);
}

void TForm1::Button2Click([[maybe_unused]] QObject* Sender) { ClearOutput(Memo1Lines); }
