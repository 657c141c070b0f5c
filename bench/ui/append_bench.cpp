// Generate of 100 sentences into an empty memo and into one that already holds 1,000,000 lines,
// beside the same appends into a stock QPlainTextEdit.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFont>
#include <QPlainTextEdit>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTextDocument>

#include "commands.h"
#include "form1.h"

namespace {

void WriteList(const QString& Name, const QString& Text) {
  QFile File(Name);
  if (!File.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write a list");
  QStringEncoder Encoder("windows-1251");
  File.write(Encoder.encode(Text));
}

// Fills Memo with Lines lines and puts the caret at the end, as a long session would leave it.
void Fill(QPlainTextEdit& Memo, int Lines) {
  QString Text;
  Text.reserve(Lines * 32);
  for (int Line = 0; Line < Lines; ++Line)
    Text += QStringLiteral("Новият град вижда новия град.\n");
  Memo.setPlainText(Text);
  Memo.moveCursor(QTextCursor::End);
  QCoreApplication::processEvents();
}

void BM_GenerateHundred(benchmark::State& State) {
  const auto Lines = static_cast<int>(State.range(0));
  TForm1 Form;
  Form.show();
  QCoreApplication::processEvents();
  Fill(Form.Memo1, Lines);
  for (auto _ : State) {
    GenerateSentences(100, Form.Memo1Lines);
    // Let the memo lay out and paint what was appended, as the event loop would.
    QCoreApplication::processEvents();
    if (Lines == 0) {
      State.PauseTiming();
      Form.Memo1.Clear();
      QCoreApplication::processEvents();
      State.ResumeTiming();
    }
  }
  State.counters["lines"] = Form.Memo1.document()->blockCount();
}
BENCHMARK(BM_GenerateHundred)->Arg(0)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// The same hundred lines into a stock QPlainTextEdit of the memo's size, through one cursor in
// one edit block: how much of the growth with the text already there is Qt's own document.
void BM_StockHundred(benchmark::State& State) {
  const auto Lines = static_cast<int>(State.range(0));
  QPlainTextEdit Memo;
  Memo.setFont(QFont(QStringLiteral("Sans Serif"), 8));
  Memo.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo.resize(385, 281);
  Memo.document()->setUndoRedoEnabled(false);
  Memo.show();
  Fill(Memo, Lines);
  const QString Sentence = QStringLiteral("\nЗелената книга търси новото море зад хълма.");
  for (auto _ : State) {
    QTextCursor Cursor(Memo.document());
    Cursor.movePosition(QTextCursor::End);
    Cursor.beginEditBlock();
    for (int Line = 0; Line < 100; ++Line) Cursor.insertText(Sentence);
    Cursor.endEditBlock();
    Memo.setTextCursor(Cursor);
    Memo.ensureCursorVisible();
    QCoreApplication::processEvents();
    if (Lines == 0) {
      State.PauseTiming();
      Memo.clear();
      QCoreApplication::processEvents();
      State.ResumeTiming();
    }
  }
  State.counters["lines"] = Memo.document()->blockCount();
}
BENCHMARK(BM_StockHundred)->Arg(0)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication Application(argc, argv);
  QTemporaryDir Lists;
  QDir::setCurrent(Lists.path());
  WriteList(QStringLiteral("opred.txt"), QStringLiteral("нов\r\nстар\r\nзелен\r\n"));
  WriteList(QStringLiteral("skaz.txt"), QStringLiteral("вижда\r\nтърси\r\n"));
  WriteList(QStringLiteral("sasht.txt"), QStringLiteral("град\r\nкнига\r\nморе\r\n"));
  WriteList(QStringLiteral("dopul.txt"), QStringLiteral("зад хълма\r\n"));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
