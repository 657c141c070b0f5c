// The main form's twin from stock Qt widgets: the start-up baseline. Its Generate appends one
// fixed sentence, so that the memory after the first Generate has a baseline too.
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication Application(argc, argv);
  QWidget Form;
  Form.setWindowTitle(QStringLiteral("Римовар"));
  Form.move(200, 108);
  Form.setFixedSize(387, 316);
  Form.setFont(QFont(QStringLiteral("Sans Serif"), 8));
  QPushButton Button1(QStringLiteral("&Генериране"), &Form);
  Button1.setGeometry(0, 288, 201, 25);
  QPlainTextEdit Memo1(&Form);
  Memo1.setGeometry(0, 0, 385, 281);
  Memo1.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QSpinBox SpinEdit1(&Form);
  SpinEdit1.setGeometry(328, 288, 52, 22);
  SpinEdit1.setRange(1, 100);
  QPushButton Button2(QStringLiteral("&Изчистване"), &Form);
  Button2.setGeometry(208, 288, 113, 25);
  QObject::connect(&Button1, &QPushButton::clicked, &Memo1, [&Memo1] {
    Memo1.appendPlainText(QStringLiteral("Новият град вижда старата книга."));
  });
  Form.show();
  return QApplication::exec();
}
