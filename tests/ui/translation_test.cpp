// Qt's own texts in the window, its context menus and the error box's button, read in Bulgarian
// under the program's application object, whatever the locale: each differs from the English
// text Qt shows when nothing translates it.
#include <QContextMenuEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTranslator>
#include <functional>
#include <memory>

#include "form/form1.h"
#include "form_support.h"
#include "support/test_support.h"
#include "widgets/application.h"

namespace {

// Gives every text back as Qt wrote it: installed last, it is asked first, so while it is in
// place Qt shows its English source texts, as a program that loads no translation does.
class TSourceTexts final : public QTranslator {
 public:
  QString translate(const char*, const char* SourceText, const char* = nullptr,
                    int = -1) const override {
    return QString::fromUtf8(SourceText);
  }
  bool isEmpty() const override { return false; }
};

// Qt's texts before the tab that shows an action's shortcut.
QStringList TextsOf(const QMenu& Menu) {
  QStringList Texts;
  for (const QAction* Action : Menu.actions())
    if (!Action->isSeparator()) Texts << Action->text().section(u'\t', 0, 0);
  return Texts;
}

// Each text that differs between the two, side by side; empty when all do.
QStringList SameInBoth(const QStringList& Shown, const QStringList& English) {
  QStringList Same;
  if (Shown.size() != English.size()) return {QStringLiteral("(not the same items)")};
  for (qsizetype Item = 0; Item < Shown.size(); ++Item)
    if (Shown[Item] == English[Item]) Same << Shown[Item];
  return Same;
}

}  // namespace

class TTranslationTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TScratchFolder> Folder;
  std::unique_ptr<TForm1> Form;

  // Runs Read once as the program is and once with Qt's source texts in place of every
  // translation, and gives what Read found each time.
  template <class TRead>
  std::pair<QStringList, QStringList> ShownAndEnglish(TRead Read) {
    const QStringList Shown = Read();
    TSourceTexts English;
    QCoreApplication::installTranslator(&English);
    const QStringList Source = Read();
    QCoreApplication::removeTranslator(&English);
    return {Shown, Source};
  }

 private slots:
  void init() {
    if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                           QStringLiteral("/qtbase_bg.qm")))
      QSKIP("Qt's Bulgarian translation (qt6-translations-l10n) is not installed");
    Folder = std::make_unique<TScratchFolder>();
    Form = std::make_unique<TForm1>();
    Form->show();
    QVERIFY(QTest::qWaitForWindowActive(Form.get()));
  }

  void cleanup() {
    Form.reset();
    Folder.reset();
  }

  // The menu the Menu key opens on each control that has one.
  void ContextMenus_data() {
    QTest::addColumn<QString>("Control");
    QTest::newRow("memo") << "Memo1";
    QTest::newRow("count") << "SpinEdit1";
  }
  void ContextMenus() {
    QFETCH(QString, Control);
    QWidget* Widget = Form->findChild<QWidget*>(Control);
    QVERIFY(Widget);
    Widget->setFocus(Qt::OtherFocusReason);
    // The count's menu runs a loop of its own, the memo's does not: the helper reads it either
    // way, then closes it.
    const auto Read = [&] {
      QStringList Texts;
      const auto Open = [&] {
        QContextMenuEvent Event(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                Widget->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(Widget, &Event);
      };
      const bool Seen = ReadWindowAfter<QMenu>(&PopupMenu, Open, [&](QMenu& Menu) {
        Texts = TextsOf(Menu);
        Menu.close();
      });
      return Seen ? Texts : QStringList{QStringLiteral("(no menu)")};
    };
    const auto [Shown, English] = ShownAndEnglish(Read);
    QVERIFY2(!English.isEmpty() && !English.contains(QStringLiteral("(no menu)")),
             qPrintable(English.join(u'|')));
    const QStringList Same = SameInBoth(Shown, English);
    QVERIFY2(Same.isEmpty(), qPrintable(QStringLiteral("untranslated: ") + Same.join(u'|')));
  }

  void ErrorBoxButton() {
    // No lists in the folder: Generate fails.
    const auto Read = [&] {
      QString Text = QStringLiteral("(no box)");
      const auto Click = [&] { Form->Button1.click(); };
      ReadWindowAfter<QMessageBox>(&ModalBox, Click, [&](QMessageBox& Box) {
        Text = Box.button(QMessageBox::Ok)->text();
        Box.button(QMessageBox::Ok)->click();
      });
      return QStringList{Text};
    };
    const auto [Shown, English] = ShownAndEnglish(Read);
    QVERIFY2(English != QStringList{QStringLiteral("(no box)")}, "no box");
    const QStringList Same = SameInBoth(Shown, English);
    QVERIFY2(Same.isEmpty(), qPrintable(QStringLiteral("untranslated: ") + Same.join(u'|')));
  }

  // The menu of the error box's text is the program's own, in the words of Qt's text menus.
  void ErrorBoxTextMenu() {
    const auto Read = [&] {
      QStringList Texts{QStringLiteral("(no box)")};
      const auto Click = [&] { Form->Button1.click(); };
      ReadWindowAfter<QMessageBox>(&ModalBox, Click, [&](QMessageBox& Box) {
        Texts = {QStringLiteral("(no menu)")};
        for (QLabel* Label : Box.findChildren<QLabel*>()) {
          if (Label->text() != Box.text()) continue;
          const auto Open = [Label] {
            QContextMenuEvent Event(QContextMenuEvent::Mouse, QPoint(3, 3),
                                    Label->mapToGlobal(QPoint(3, 3)));
            QCoreApplication::sendEvent(Label, &Event);
          };
          ReadWindowAfter<QMenu>(&PopupMenu, Open, [&](QMenu& Menu) {
            Texts = TextsOf(Menu);
            Menu.close();
          });
        }
        Box.button(QMessageBox::Ok)->click();
      });
      return Texts;
    };
    const auto [Shown, English] = ShownAndEnglish(Read);
    QVERIFY2(English.size() > 1, qPrintable(English.join(u'|')));
    const QStringList Same = SameInBoth(Shown, English);
    QVERIFY2(Same.isEmpty(), qPrintable(QStringLiteral("untranslated: ") + Same.join(u'|')));
  }
};

int main(int argc, char* argv[]) {
  TApplication Application(argc, argv);
  TTranslationTest Test;
  return QTest::qExec(&Test, argc, argv);
}

#include "translation_test.moc"
