// Form1's stored layout: positions and sizes in 96-dpi pixels, and each control's settings.
#include <QFont>
#include <functional>

#include "form/form1.h"

QFont TForm1::LayoutFont() {
  // A small sans-serif face of 8 points, the desktop's own. Fontconfig, which picks Qt's faces
  // here, takes "Sans Serif" for that face itself: a style hint would change no face, only send
  // Qt to fontconfig for the fallbacks a second time at the start, as the memo is first laid out
  // in the application's font, which has none.
  return {QStringLiteral("Sans Serif"), 8};
}

void TForm1::LoadLayout() {
  SetBounds(200, 108, 387, 316);
  setWindowTitle(QStringLiteral("Римовар"));

  Button1.setObjectName(QStringLiteral("Button1"));
  Button1.setGeometry(0, 288, 201, 25);
  Button1.SetCaption(QStringLiteral("&Генериране"));
  Button1.SetDefault(true);
  Button1.OnClick = std::bind_front(&TForm1::Button1Click, this);
  Button1.setAccessibleName(QStringLiteral("Генериране"));
  Button1.setAccessibleDescription(
      QStringLiteral("Добавя толкова случайни изречения, колкото показва броят"));

  Memo1.setObjectName(QStringLiteral("Memo1"));
  Memo1.setGeometry(0, 0, 385, 281);
  Memo1.setAccessibleName(QStringLiteral("Изречения"));
  Memo1.setAccessibleDescription(
      QStringLiteral("Генерираните изречения; текстът може да се редактира и копира"));

  SpinEdit1.setObjectName(QStringLiteral("SpinEdit1"));
  SpinEdit1.setGeometry(328, 288, 52, 22);
  SpinEdit1.SetMinValue(1);
  SpinEdit1.SetMaxValue(100);
  SpinEdit1.SetValue(1);
  SpinEdit1.setAccessibleName(QStringLiteral("Брой изречения"));
  SpinEdit1.setAccessibleDescription(
      QStringLiteral("Колко изречения да се генерират с едно натискане, от 1 до 100"));

  Button2.setObjectName(QStringLiteral("Button2"));
  Button2.setGeometry(208, 288, 113, 25);
  Button2.SetCaption(QStringLiteral("&Изчистване"));
  Button2.SetCancel(true);
  Button2.OnClick = std::bind_front(&TForm1::Button2Click, this);
  Button2.setAccessibleName(QStringLiteral("Изчистване"));
  Button2.setAccessibleDescription(QStringLiteral("Изтрива целия текст от полето с изреченията"));

  // TabOrder 0 to 3.
  setTabOrder(&Button1, &Memo1);
  setTabOrder(&Memo1, &SpinEdit1);
  setTabOrder(&SpinEdit1, &Button2);
}
