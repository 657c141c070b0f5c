// The program's one window: the sentences, the count and the Generate and Clear buttons.
#pragma once

#include "button.h"
#include "form.h"
#include "memo.h"
#include "memo_lines.h"
#include "spin_edit.h"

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
  // Applies the stored layout: geometry, captions, settings and event handlers.
  void LoadLayout();
};
