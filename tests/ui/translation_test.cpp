// Qt's own texts in the window, its context menus and the error box's button, read in Bulgarian
// under the program's application object, whatever the locale. What each should read comes from
// Qt's Bulgarian translation file itself, which changes with Qt's releases.
#include <QLibraryInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <memory>
#include <utility>

#include "form/form1.h"
#include "support/test_support.h"
#include "widgets/application.h"

namespace {

// Qt's texts before the tab that shows an action's shortcut.
QStringList TextsOf(const QMenu& Menu) {
  QStringList Texts;
  for (const QAction* Action : Menu.actions())
    if (!Action->isSeparator()) Texts << Action->text().section(u'\t', 0, 0);
  return Texts;
}

// Qt's source texts, each in the class that translates it.
using TSources = QList<std::pair<const char*, const char*>>;

// What Qt's Bulgarian translation file says for each of Sources; the test fails on any it lacks,
// or that is no translation.
QStringList Translated(const TSources& Sources) {
  QTranslator Bulgarian;
  if (!Bulgarian.load(QStringLiteral("qtbase_bg"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return {QStringLiteral("(qtbase_bg does not load)")};
  QStringList Texts;
  for (const auto& [Context, Source] : Sources) {
    const QString Text = Bulgarian.translate(Context, Source);
    Texts << (Text.isEmpty() || Text == QLatin1String(Source)
                  ? QStringLiteral("(no translation of %1)").arg(QLatin1String(Source))
                  : Text);
  }
  return Texts;
}

}  // namespace

class TTranslationTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TScratchFolder> Folder;
  std::unique_ptr<TForm1> Form;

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
    QTest::addColumn<TSources>("Sources");
    QTest::newRow("memo") << "Memo1" << TSources{{"QWidgetTextControl", "&Undo"},
                                                 {"QWidgetTextControl", "&Redo"},
                                                 {"QWidgetTextControl", "Cu&t"},
                                                 {"QWidgetTextControl", "&Copy"},
                                                 {"QWidgetTextControl", "&Paste"},
                                                 {"QWidgetTextControl", "Delete"},
                                                 {"QWidgetTextControl", "Select All"}};
    QTest::newRow("count") << "SpinEdit1"
                           << TSources{{"QLineEdit", "&Undo"},
                                       {"QLineEdit", "&Redo"},
                                       {"QLineEdit", "Cu&t"},
                                       {"QLineEdit", "&Copy"},
                                       {"QLineEdit", "&Paste"},
                                       {"QLineEdit", "Delete"},
                                       {"QAbstractSpinBox", "&Select All"},
                                       {"QAbstractSpinBox", "&Step up"},
                                       {"QAbstractSpinBox", "Step &down"}};
  }
  void ContextMenus() {
    QFETCH(QString, Control);
    QFETCH(TSources, Sources);
    QWidget* Widget = Form->findChild<QWidget*>(Control);
    QVERIFY(Widget);
    Widget->setFocus(Qt::OtherFocusReason);
    // The count's menu runs a loop of its own, the memo's does not: the menu is read from the
    // event loop either way, then closed.
    QStringList Shown;
    bool Read = false;
    QTimer::singleShot(0, this, [&] {
      if (auto* Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        Shown = TextsOf(*Menu);
        Menu->close();
      }
      Read = true;
    });
    QContextMenuEvent Event(QContextMenuEvent::Keyboard, QPoint(5, 5),
                            Widget->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(Widget, &Event);
    QTRY_VERIFY(Read);
    QCOMPARE(Shown, Translated(Sources));
  }

  void ErrorBoxButton() {
    QString Shown;
    QTimer::singleShot(0, this, [&] {
      auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!Box) return;
      Shown = Box->button(QMessageBox::Ok)->text();
      Box->button(QMessageBox::Ok)->click();
    });
    // No lists in the folder: Generate fails.
    Form->Button1.click();
    QCOMPARE(Shown, Translated({{"QPlatformTheme", "OK"}}).constFirst());
  }
};

int main(int argc, char* argv[]) {
  TApplication Application(argc, argv);
  TTranslationTest Test;
  return QTest::qExec(&Test, argc, argv);
}

#include "translation_test.moc"
