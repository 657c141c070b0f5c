// The memo's memory: text removed from it is let go, whichever way it left. A program of its own,
// with a time limit of its own, as its cycles take longer than all the controls' other tests.
#ifdef _WIN32
#include <windows.h>
// psapi.h needs windows.h first.
#include <psapi.h>
#else
#include <unistd.h>
#endif

#include <QFile>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTest>
#include <QTextDocument>

#include "widgets/memo.h"

namespace {

// The process's resident memory in bytes.
qint64 ResidentBytes() {
#ifdef _WIN32
  PROCESS_MEMORY_COUNTERS Counters = {};
  if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &Counters, sizeof Counters)) return -1;
  return static_cast<qint64>(Counters.WorkingSetSize);
#else
  QFile Status(QStringLiteral("/proc/self/statm"));
  if (!Status.open(QIODevice::ReadOnly)) return -1;
  return Status.readAll().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE);
#endif
}

// The lines each cycle of RemovedTextIsLetGo appends, as one Generate would: long ones, so that
// what a document keeps of them shows in the process's memory. Each line is one word.
const int CycleLineCount = 10;
QStringList CycleLines() {
  QStringList Lines;
  for (int Line = 0; Line < CycleLineCount; ++Line) Lines << QString(4000, QChar(u'ж' + Line));
  return Lines;
}

// Does one step: "Clear" stands for a press of Clear, anything else is a key sequence.
void Perform(TMemo& Memo, const QString& Step) {
  if (Step == QLatin1String("Clear")) {
    Memo.Clear();
    return;
  }
  const QKeySequence Keys(Step, QKeySequence::PortableText);
  QVERIFY2(!Keys.isEmpty(), qPrintable(Step));
  for (int Key = 0; Key < Keys.count(); ++Key)
    QTest::keyClick(&Memo, Keys[Key].key(), Keys[Key].keyboardModifiers());
}

}  // namespace

class TMemoMemoryTest : public QObject {
  Q_OBJECT

 private slots:
  // Text removed while the history could bring it back stays in the document's buffer after the
  // history has gone; the next append lets it go, whichever way the text left. Each cycle appends
  // lines, as Generate does, and removes text by the row's steps; kept, the removed text of all
  // the cycles would add megabytes to the process (Qt compacts its buffer on its own only at
  // times).
  void RemovedTextIsLetGo_data() {
    QTest::addColumn<QStringList>("Steps");
    // The text ends with a line break: the first Backspace takes it.
    QStringList WordsBack{"Ctrl+End", "Backspace"};
    for (int Line = 0; Line < CycleLineCount; ++Line)
      WordsBack << "Ctrl+Backspace"
                << "Backspace";
    QTest::newRow("Clear") << QStringList{"Clear"};
    QTest::newRow("select all and Delete") << QStringList{"Ctrl+A", "Del"};
    QTest::newRow("select all and Cut") << QStringList{"Ctrl+A", "Ctrl+X"};
    QTest::newRow("Backspace to the start, a word at a time") << WordsBack;
    QTest::newRow("undo of a paste") << QStringList{"Ctrl+A", "Ctrl+X", "Ctrl+V", "Ctrl+Z"};
    QTest::newRow("redo of a Delete") << QStringList{"Ctrl+A", "Del", "Ctrl+Z", "Ctrl+Shift+Z"};
    QTest::newRow("Clear taken back and Delete") << QStringList{"Clear", "Ctrl+Z", "Ctrl+A", "Del"};
  }
  void RemovedTextIsLetGo() {
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer holds freed memory back from reuse");
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    QSKIP("AddressSanitizer holds freed memory back from reuse");
#endif
#endif
    QFETCH(QStringList, Steps);
    TMemo Memo(nullptr);
    // Unwrapped, the long lines are laid out in a fraction of the time, and the layout is no part
    // of what the document keeps.
    Memo.setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo.show();
    QVERIFY(QTest::qWaitForWindowActive(&Memo));
    const qsizetype Appended = CycleLines().join(u'\n').size();
    qsizetype Removed = 0;
    connect(Memo.document(), &QTextDocument::contentsChange, &Memo,
            [&](int, int CharsRemoved, int) { Removed += CharsRemoved; });
    const auto Cycle = [&] {
      {
        const TMemo::TLinesUpdate Update(Memo);
        for (const QString& Line : CycleLines()) Memo.Append(Line);
      }
      Removed = 0;
      for (const QString& Step : Steps) Perform(Memo, Step);
      // The row's steps took at least the appended text out of the memo, or it would show nothing.
      QCOMPARE_GE(Removed, Appended);
    };
    // The first cycles bring in what any use of the memo needs.
    for (int Warm = 0; Warm < 10; ++Warm) Cycle();
    const qint64 Before = ResidentBytes();
    QCOMPARE_GT(Before, 0);
    const int Cycles = 100;
    for (int Count = 0; Count < Cycles; ++Count) Cycle();
    // Every cycle's text kept in two-byte characters; a quarter of that is left for the allocator.
    const qint64 Kept = qint64{Cycles} * Appended * 2;
    QCOMPARE_LT(ResidentBytes() - Before, Kept / 4);
  }
};

QTEST_MAIN(TMemoMemoryTest)
#include "memo_memory_test.moc"
