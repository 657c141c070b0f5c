// The program's one window: the sentences, the count and the Generate and Clear buttons.
#pragma once

#include "form/memo_lines.h"
#include "widgets/button.h"
#include "widgets/form.h"
#include "widgets/memo.h"
#include "widgets/spin_edit.h"

class TForm1 : public TForm {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* Parent = nullptr);

  TButton Button1{this};
  TMemo Memo1{this};
  TSpinEdit SpinEdit1{this};
  TButton Button2{this};

  void Button1Click(QObject* Sender);
  void Button2Click(QObject* Sender);

  TMemoLines Memo1Lines{Memo1};

 private:
  // The stored layout's font, which the controls are sized for.
  static QFont LayoutFont();
  // Applies the rest of the stored layout: geometry, captions, settings and event handlers.
  void LoadLayout();
};
