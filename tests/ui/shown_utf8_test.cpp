// The terminal's UTF-8 of a sentence, straight from a table, against the window's text of it.
#include <QTest>
#include <string>
#include <vector>

#include "form/memo_lines.h"

namespace {

// Marks the bytes past the room the writer was given, to see that it stays within it.
constexpr char Untouched = '\x5A';

}  // namespace

class TShownUtf8Test : public QObject {
  Q_OBJECT

 private slots:
  // Byte for byte what the window shows, made UTF-8 by Qt: every byte alone, and lines of many.
  void AsTheWindowShows_data() {
    QTest::addColumn<QByteArray>("Line");
    for (int Byte = 0; Byte < 256; ++Byte)
      QTest::addRow("byte 0x%02X", Byte) << QByteArray(1, static_cast<char>(Byte));
    QByteArray Every;
    for (int Byte = 255; Byte >= 0; --Byte) Every += static_cast<char>(Byte);
    QTest::newRow("every byte in one line") << Every;
    QTest::newRow("an empty line") << QByteArray();
    // A sentence of the longest, 153 letters of three UTF-8 bytes each: the room at its fullest.
    QTest::newRow("the longest sentence of the widest letters") << QByteArray(153, '\x98');
    QTest::newRow("a sentence") << QByteArray("\xc4\xee\xe1\xf0\xe0\xf2\xe0 \xea\xed\xe8\xe3\xe0.");
  }
  void AsTheWindowShows() {
    QFETCH(QByteArray, Line);
    const std::string_view View(Line.constData(), static_cast<std::size_t>(Line.size()));
    const std::size_t Room = ShownUtf8Room(View.size());
    std::vector<char> Out(Room + 8, Untouched);
    const char* const End = AppendShownUtf8(View, Out.data());
    QCOMPARE(QByteArray(Out.data(), End - Out.data()), SentenceAsShown(View).toUtf8());
    for (std::size_t Index = Room; Index < Out.size(); ++Index)
      QVERIFY2(Out[Index] == Untouched, "written past its room");
  }
};

QTEST_GUILESS_MAIN(TShownUtf8Test)
#include "shown_utf8_test.moc"
