// Saves one X window, found by its id, as a PNG: the screenshot tool for the scripts.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "xcb");
  QGuiApplication Application(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s WINDOW_ID FILE.png\n", argv[0]);
    return 2;
  }
  const QPixmap Shot =
      QGuiApplication::primaryScreen()->grabWindow(QString::fromLocal8Bit(argv[1]).toULongLong());
  return !Shot.isNull() && Shot.save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 1;
}
