// Soak: many Generate(100) and Clear cycles on the window; fails when memory or descriptors grow.
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextDocument>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <utility>
#include <vector>

#include "form/form1.h"
#include "support/test_support.h"

namespace {

using TClock = std::chrono::steady_clock;

long ResidentKiB() {
  long Pages = 0, Resident = 0;
  std::ifstream("/proc/self/statm") >> Pages >> Resident;
  return Resident * (sysconf(_SC_PAGESIZE) / 1024);
}

struct TWindowFigures {
  double MedianMs = 0;
  double MeanMs = 0;
  double MaxMs = 0;
};

// The median shows the usual cycle even when other work on the machine slows a few of them.
TWindowFigures Figures(std::vector<double> Milliseconds) {
  TWindowFigures Result;
  if (Milliseconds.empty()) return Result;
  std::sort(Milliseconds.begin(), Milliseconds.end());
  Result.MedianMs = Milliseconds[Milliseconds.size() / 2];
  Result.MaxMs = Milliseconds.back();
  for (const double Each : Milliseconds) Result.MeanMs += Each;
  Result.MeanMs /= static_cast<double>(Milliseconds.size());
  return Result;
}

// A key pressed and released in the memo, as the keyboard would send it.
void PressKey(QWidget& Memo, Qt::Key Key, Qt::KeyboardModifiers Modifiers) {
  for (const QEvent::Type Type : {QEvent::KeyPress, QEvent::KeyRelease}) {
    QKeyEvent Event(Type, Key, Modifiers);
    QCoreApplication::sendEvent(&Memo, &Event);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const long Cycles = argc > 1 ? std::atol(argv[1]) : 10'000;
  // The figures are taken over windows of this many cycles, the first one after the warm-up.
  const long Window = std::min(500L, Cycles / 3);
  // The memo is emptied by Clear, or by select-all and Delete in the memo itself.
  const bool ByDelete = argc > 2 && std::strcmp(argv[2], "delete") == 0;
  if (Window < 1 || (argc > 2 && !ByDelete && std::strcmp(argv[2], "clear") != 0)) {
    std::fprintf(stderr, "usage: %s [cycles, at least 3] [clear|delete]\n", argv[0]);
    return 2;
  }

  QApplication Application(argc, argv);
  QTemporaryDir Lists;
  for (const char* Name : {"opred.txt", "skaz.txt", "sasht.txt", "dopul.txt"})
    if (!QFile::copy(QStringLiteral(RIMOVAR_DATA_DIR "/") + Name, Lists.filePath(Name))) {
      std::fprintf(stderr, "cannot copy the sample list %s\n", Name);
      return 2;
    }
  QDir::setCurrent(Lists.path());

  TForm1 Form;
  Form.show();
  QCoreApplication::processEvents();
  Form.SpinEdit1.SetText(QStringLiteral("100"));

  long RssStart = 0;
  int DescriptorsStart = 0;
  std::vector<double> FirstMs, LastMs;
  for (long Cycle = 0; Cycle < Cycles; ++Cycle) {
    if (Cycle == Window) {
      RssStart = ResidentKiB();
      DescriptorsStart = OpenDescriptorCount();
    }
    const TClock::time_point Begin = TClock::now();
    Form.Button1.click();
    // Lay out and paint what was appended, as the event loop would between two clicks.
    QCoreApplication::processEvents();
    const int Blocks = Form.Memo1.document()->blockCount();
    if (ByDelete) {
      PressKey(Form.Memo1, Qt::Key_A, Qt::ControlModifier);
      PressKey(Form.Memo1, Qt::Key_Delete, Qt::NoModifier);
    } else {
      Form.Button2.click();
    }
    QCoreApplication::processEvents();
    const double Ms = std::chrono::duration<double, std::milli>(TClock::now() - Begin).count();
    if (Blocks != 101 || !Form.Memo1.document()->isEmpty()) {
      std::fprintf(stderr, "cycle %ld: %d lines after Generate, memo %s after %s\n", Cycle,
                   Blocks - 1, Form.Memo1.document()->isEmpty() ? "empty" : "not empty",
                   ByDelete ? "Delete" : "Clear");
      return 1;
    }
    if (Cycle >= Window && Cycle < 2 * Window) FirstMs.push_back(Ms);
    if (Cycle >= Cycles - Window) LastMs.push_back(Ms);
  }
  const long RssEnd = ResidentKiB();
  const int DescriptorsEnd = OpenDescriptorCount();

  const double Growth = 100.0 * static_cast<double>(RssEnd - RssStart) / RssStart;
  const TWindowFigures First = Figures(FirstMs), Last = Figures(LastMs);
  std::printf("cycles          %ld of Generate(100) + %s, warm-up %ld\n", Cycles,
              ByDelete ? "select-all Delete" : "Clear", Window);
  std::printf("resident        %ld KiB after warm-up, %ld KiB at end (%+.2f%%)\n", RssStart, RssEnd,
              Growth);
  for (const auto& [Name, Each] : {std::pair{"first", First}, std::pair{"last ", Last}})
    std::printf("cycle time      %s %ld: median %.3f ms, mean %.3f ms, max %.3f ms\n", Name, Window,
                Each.MedianMs, Each.MeanMs, Each.MaxMs);
  std::printf("descriptors     %d after warm-up, %d at end\n", DescriptorsStart, DescriptorsEnd);
  const bool Flat = Growth <= 5.0 && DescriptorsEnd <= DescriptorsStart;
  std::printf("%s\n", Flat ? "flat" : "GREW");
  return Flat ? 0 : 1;
}
