// The program's one window: the sentences, the count and the Generate and Clear buttons.
#include "form/form1.h"

#include "core/commands.h"

TForm1::TForm1(QWidget* Parent) : TForm(Parent) { LoadLayout(); }

void TForm1::Button1Click([[maybe_unused]] QObject* Sender) {
  GenerateSentences(SpinEdit1.Value(), Memo1Lines);
}

void TForm1::Button2Click([[maybe_unused]] QObject* Sender) { ClearOutput(Memo1Lines); }
