// The program's one window: the sentences, the count and the Generate and Clear buttons.
#include "form/form1.h"

#include "core/commands.h"
#include "words/words.h"

TForm1::TForm1(QWidget* Parent) : TForm(Parent, LayoutFont()) {
  LoadLayout();
  ErrorWording = &ErrorWords;
}

void TForm1::Button1Click([[maybe_unused]] QObject* Sender) {
  // An access letter presses the button while the count may still hold a typed number that
  // leaving the control would pull into its bounds; Generate takes it as leaving would.
  SpinEdit1.CommitText();
  Memo1Lines.TakeAdded();
  {
    const TMemo::TLinesUpdate Update(Memo1);
    GenerateSentences(SpinEdit1.Value(), Memo1Lines);
  }
  // On entering the memo a screen reader reads the empty line after the last sentence, so it is
  // told what was added: the sentence itself, or how many.
  const TMemoLines::TAdded Added = Memo1Lines.TakeAdded();
  if (Added.Count == 1) Memo1.Announce(Added.Last);
  if (Added.Count > 1) Memo1.Announce(AddedSentencesWords(Added.Count));
}

void TForm1::Button2Click([[maybe_unused]] QObject* Sender) {
  ClearOutput(Memo1Lines);
  Memo1.Announce(ClearedWords());
}
