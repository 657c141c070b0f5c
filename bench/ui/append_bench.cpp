// Generate of 100 sentences, as Button1 runs it, into an empty memo and into ones that already hold
// 100,000 and 1,000,000 lines, beside the same appends into a stock QPlainTextEdit.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include <QDir>
#include <QFont>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextDocument>

#include "form/form1.h"
#include "support/test_support.h"

namespace {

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
  Form.SpinEdit1.SetText(QStringLiteral("100"));
  Form.show();
  QCoreApplication::processEvents();
  Fill(Form.Memo1, Lines);
  for (auto _ : State) {
    Form.Button1Click(&Form.Button1);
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

double MillisecondsOf(const std::function<void()>& Run) {
  const auto Start = std::chrono::steady_clock::now();
  Run();
  // Let the memo lay out and paint what was appended, as the event loop would. Twice: a memo
  // that finishes its appends in the first pass posts the paint of them for the next one.
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Start)
      .count();
}

double Median(std::vector<double>& Times) {
  std::nth_element(Times.begin(), Times.begin() + Times.size() / 2, Times.end());
  return Times[Times.size() / 2];
}

// Times IntoEmpty and IntoFull by turns in every iteration, so that a noisy machine slows both
// alike, and gives their medians and the ratio as counters.
void MeasureInTurns(benchmark::State& State, const std::function<void()>& IntoEmpty,
                    const std::function<void()>& EmptyAgain,
                    const std::function<void()>& IntoFull) {
  std::vector<double> EmptyTimes;
  std::vector<double> FullTimes;
  for (auto _ : State) {
    EmptyTimes.push_back(MillisecondsOf(IntoEmpty));
    FullTimes.push_back(MillisecondsOf(IntoFull));
    State.SetIterationTime((EmptyTimes.back() + FullTimes.back()) / 1000);
    EmptyAgain();
    QCoreApplication::processEvents();
  }
  const double EmptyMedian = Median(EmptyTimes);
  const double FullMedian = Median(FullTimes);
  State.counters["empty_ms"] = EmptyMedian;
  State.counters["full_ms"] = FullMedian;
  State.counters["ratio"] = FullMedian / EmptyMedian;
}

// Generate(100) into an empty memo and into a 1,000,000-line one, by turns.
void BM_GenerateHundredInTurns(benchmark::State& State) {
  TForm1 Empty;
  TForm1 Full;
  for (TForm1* Form : {&Empty, &Full}) {
    Form->SpinEdit1.SetText(QStringLiteral("100"));
    Form->show();
  }
  Fill(Full.Memo1, 1'000'000);
  MeasureInTurns(
      State, [&] { Empty.Button1Click(&Empty.Button1); }, [&] { Empty.Memo1.Clear(); },
      [&] { Full.Button1Click(&Full.Button1); });
}
BENCHMARK(BM_GenerateHundredInTurns)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same hundred lines into stock QPlainTextEdits of the memo's size, through one cursor in one
// edit block: how much of the growth with the text already there is Qt's own document.
void BM_StockHundredInTurns(benchmark::State& State) {
  QPlainTextEdit Empty;
  QPlainTextEdit Full;
  for (QPlainTextEdit* Memo : {&Empty, &Full}) {
    Memo->setFont(QFont(QStringLiteral("Sans Serif"), 8));
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->resize(385, 281);
    Memo->document()->setUndoRedoEnabled(false);
    Memo->show();
  }
  Fill(Full, 1'000'000);
  const auto AppendHundred = [](QPlainTextEdit& Memo) {
    QTextCursor Cursor(Memo.document());
    Cursor.movePosition(QTextCursor::End);
    Cursor.beginEditBlock();
    for (int Line = 0; Line < 100; ++Line)
      Cursor.insertText(QStringLiteral("\nЗелената книга търси новото море зад хълма."));
    Cursor.endEditBlock();
    Memo.setTextCursor(Cursor);
    Memo.ensureCursorVisible();
  };
  MeasureInTurns(
      State, [&] { AppendHundred(Empty); }, [&] { Empty.clear(); }, [&] { AppendHundred(Full); });
}
BENCHMARK(BM_StockHundredInTurns)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication Application(argc, argv);
  QTemporaryDir Lists;
  QDir::setCurrent(Lists.path());
  WriteLists(
      {{"нов", "стар", "зелен"}, {"вижда", "търси"}, {"град", "книга", "море"}, {"зад хълма"}});
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
