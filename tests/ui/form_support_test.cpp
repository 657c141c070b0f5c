// Tests of the window tests' bounded wait: whatever the action and the reader do, the wait ends
// by its deadline, closes what was left open and says what went wrong.
#include <QApplication>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <functional>
#include <memory>

#include "form_support.h"

namespace {

// A Find that never matches.
QMessageBox* NoBox() { return nullptr; }

}  // namespace

// What each row gets wrong.
enum class TFault { FindNeverMatches, ReadLeavesBoxOpen, OtherKindOfBox, MenuForBox, ShownBoxLeft };
Q_DECLARE_METATYPE(TFault)

class TFormSupportTest : public QObject {
  Q_OBJECT

 private slots:
  void FaultsEndByTheDeadline_data() {
    QTest::addColumn<TFault>("Fault");
    QTest::addColumn<QString>("Closed");
    QTest::newRow("a Find that never matches") << TFault::FindNeverMatches << "QMessageBox";
    QTest::newRow("a Read that does not close the box")
        << TFault::ReadLeavesBoxOpen << "QMessageBox";
    QTest::newRow("a box of another kind") << TFault::OtherKindOfBox << "QInputDialog";
    QTest::newRow("a menu where a box was looked for") << TFault::MenuForBox << "QMenu";
    QTest::newRow("a Read that leaves a box without a loop of its own open")
        << TFault::ShownBoxLeft << "QMessageBox";
  }
  void FaultsEndByTheDeadline() {
    QFETCH(TFault, Fault);
    QFETCH(QString, Closed);
    // No button of the box's stands for Escape, so the box ignores a close.
    QMessageBox Box(QMessageBox::Question, QStringLiteral("Box"), QStringLiteral("Text"),
                    QMessageBox::Yes | QMessageBox::YesToAll);
    QMessageBox* (*Find)() = Fault == TFault::FindNeverMatches ? &NoBox : &ModalBox;
    bool LoopEnded = false;
    const auto Action = [&] {
      switch (Fault) {
        case TFault::FindNeverMatches:
        case TFault::ReadLeavesBoxOpen:
          Box.exec();
          break;
        case TFault::OtherKindOfBox: {
          QInputDialog Dialog;
          Dialog.exec();
          break;
        }
        case TFault::MenuForBox: {
          QMenu Menu;
          Menu.addAction(QStringLiteral("Item"));
          Menu.exec(QPoint(10, 10));
          break;
        }
        case TFault::ShownBoxLeft:
          Box.setWindowModality(Qt::ApplicationModal);
          Box.show();
          break;
      }
      LoopEnded = true;
    };
    // Reads the box and leaves it open.
    QString Text;
    const auto Read = [&](QMessageBox& Seen) { Text = Seen.text(); };
    QElapsedTimer Clock;
    Clock.start();
    const QString Failure = WindowReadFailure<QMessageBox>(Find, Action, Read);
    // The first wait of the run has 5 s, the later ones less; as much again for a busy machine.
    QCOMPARE_LT(Clock.elapsed(), 10'000);
    QVERIFY(LoopEnded);
    QVERIFY2(Failure.contains(Closed), qPrintable(Failure));
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    QVERIFY(!Box.isVisible());
  }

  // A wait that goes wrong fails the row it is in.
  void FailureFailsTheRow() {
    QEXPECT_FAIL("", "no box comes", Abort);
    const auto NothingOpens = [] {};
    ReadWindowAfter<QMessageBox>(&ModalBox, NothingOpens, [](QMessageBox&) {});
  }
};

QTEST_MAIN(TFormSupportTest)
#include "form_support_test.moc"
