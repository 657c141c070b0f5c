// Where the window is placed: where its stored bounds put it, unless part of it would be off its
// screen, on screens of scripted sizes and scales.
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <iterator>
#include <memory>

#include "form/form1.h"
#include "widgets/form.h"

namespace {

struct TRun {
  const char* Name;
  QSize Screen;
  qreal Scale;
  QPoint Position;
};

const TRun Runs[] = {{"1280x800 at 96 dpi", {1280, 800}, 1.0, {200, 108}},
                     {"1280x800 at 192 dpi", {1280, 800}, 2.0, {}},
                     {"1366x768 at 125 %", {1366, 768}, 1.25, {200, 108}},
                     {"1920x1080 at 150 %", {1920, 1080}, 1.5, {200, 108}},
                     {"1920x1080 at 192 dpi", {1920, 1080}, 2.0, {200, 108}}};

bool IsRunOf(const QScreen& Screen, QSize Size, qreal Scale) {
  return Screen.size() * Screen.devicePixelRatio() == Size && Screen.devicePixelRatio() == Scale;
}

}  // namespace

class TPlacementTest : public QObject {
  Q_OBJECT

 private slots:
  // Every run checks one of the rows below.
  void ScreenOfARun() {
    const QScreen* Shown = QGuiApplication::primaryScreen();
    QVERIFY(std::any_of(std::begin(Runs), std::end(Runs),
                        [&](const TRun& Run) { return IsRunOf(*Shown, Run.Screen, Run.Scale); }));
  }

  void PositionInsideArea_data() {
    QTest::addColumn<QRect>("Frame");
    QTest::addColumn<QRect>("Area");
    QTest::addColumn<QPoint>("Position");
    const QRect Laptop(0, 0, 640, 400);
    QTest::newRow("inside") << QRect(200, 50, 387, 340) << Laptop << QPoint(200, 50);
    QTest::newRow("at the bottom right edges")
        << QRect(253, 60, 387, 340) << Laptop << QPoint(253, 60);
    QTest::newRow("bottom off") << QRect(200, 108, 387, 340) << Laptop << QPoint(200, 60);
    QTest::newRow("right off") << QRect(400, 10, 387, 340) << Laptop << QPoint(253, 10);
    QTest::newRow("bottom and right off") << QRect(400, 108, 387, 340) << Laptop << QPoint(253, 60);
    QTest::newRow("as tall as the area") << QRect(200, 108, 387, 400) << Laptop << QPoint(200, 0);
    QTest::newRow("taller than the area") << QRect(200, 108, 387, 401) << Laptop << QPoint(0, 0);
    QTest::newRow("wider than the area") << QRect(200, 10, 641, 340) << Laptop << QPoint(0, 0);
    QTest::newRow("under a top panel")
        << QRect(200, 108, 387, 340) << QRect(0, 30, 640, 370) << QPoint(200, 60);
    QTest::newRow("left of a side panel")
        << QRect(200, 10, 387, 340) << QRect(250, 0, 640, 400) << QPoint(250, 10);
    QTest::newRow("on a second screen")
        << QRect(1480, 108, 387, 340) << QRect(1280, 0, 640, 400) << QPoint(1480, 60);
  }
  void PositionInsideArea() {
    QFETCH(QRect, Frame);
    QFETCH(QRect, Area);
    QFETCH(QPoint, Position);
    QCOMPARE(PositionInside(Frame, Area), Position);
    const QRect Placed(PositionInside(Frame, Area), Frame.size());
    if (Frame.width() <= Area.width() && Frame.height() <= Area.height())
      QVERIFY(Area.contains(Placed));
  }

  // The run's screen, in device pixels, and its scale; the frame's top-left where the window
  // stands, or a null point where it must stand on the screen's bottom edge, moved up just enough.
  void FormPosition_data() {
    QTest::addColumn<QSize>("Screen");
    QTest::addColumn<qreal>("Scale");
    QTest::addColumn<QPoint>("Position");
    for (const auto& [Name, Screen, Scale, Position] : Runs)
      QTest::newRow(Name) << Screen << Scale << Position;
  }
  void FormPosition() {
    QFETCH(QSize, Screen);
    QFETCH(qreal, Scale);
    QFETCH(QPoint, Position);
    const QScreen* Shown = QGuiApplication::primaryScreen();
    if (!IsRunOf(*Shown, Screen, Scale)) QSKIP("Another run's screen");
    const auto Form = std::make_unique<TForm1>();
    Form->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
    // The client area keeps its size in 96-dpi pixels; the frame, the window system's, is on top.
    QCOMPARE(Form->size(), QSize(387, 316));
    const QRect Frame = Form->frameGeometry();
    const QRect Area = Shown->availableGeometry();
    QVERIFY2(Frame.height() > Form->height(), "the window system tells of no frame");
    QVERIFY2(Area.contains(Frame), qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                                                  .arg(Frame.x())
                                                  .arg(Frame.y())
                                                  .arg(Frame.width())
                                                  .arg(Frame.height())));
    if (!Position.isNull()) {
      QCOMPARE(Frame.topLeft(), Position);
    } else {
      QCOMPARE(Frame.left(), 200);
      QCOMPARE(Frame.bottom(), Area.bottom());
    }
  }
};

QTEST_MAIN(TPlacementTest)
#include "placement_test.moc"
