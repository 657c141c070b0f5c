// Compares two renders of one picture by their decoded pixels, leaving the encoder and the edges
// that two renderers smooth differently out of it. Usage: render_compare A.png B.png
// Prints the size, the mean difference of the premultiplied colours and the worst box's, in
// percent of the full scale; exits 0 when they are the same picture, 1 when not, 2 on errors.
#include <QImage>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Renderers of different versions smooth the picture's edges a little differently: averaged
// over any box of an eighth of the side, rsvg-convert 2.54, 2.60 and 2.63 differ by 0.13% at most.
// A change to a part of the picture (a line gone, the letter moved, a colour 6% off) differs by
// more than 5% in some box.
constexpr double BoxShare = 0.125;
constexpr double MaxBoxPercent = 3.0;

double Channel(QRgb Pixel, int Shift) {
  return static_cast<double>((Pixel >> Shift) & 0xFF) / 255.0;
}

}  // namespace

int main(int Argc, char** Argv) {
  if (Argc != 3) {
    std::fprintf(stderr, "usage: %s A.png B.png\n", Argv[0]);
    return 2;
  }
  QImage A(QString::fromLocal8Bit(Argv[1]));
  QImage B(QString::fromLocal8Bit(Argv[2]));
  if (A.isNull() || B.isNull()) {
    std::fprintf(stderr, "cannot read %s\n", A.isNull() ? Argv[1] : Argv[2]);
    return 2;
  }
  if (A.size() != B.size()) {
    std::printf("%dx%d against %dx%d\n", A.width(), A.height(), B.width(), B.height());
    return 1;
  }
  A = A.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  B = B.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const int Width = A.width();
  const int Height = A.height();

  // The difference of each pixel, the largest of its four premultiplied channels.
  std::vector<double> Difference(static_cast<std::size_t>(Width) * Height);
  double Sum = 0;
  for (int Y = 0; Y < Height; ++Y) {
    for (int X = 0; X < Width; ++X) {
      const QRgb PixelA = A.pixel(X, Y);
      const QRgb PixelB = B.pixel(X, Y);
      double Largest = 0;
      for (int Shift : {0, 8, 16, 24}) {
        Largest = std::max(Largest, std::abs(Channel(PixelA, Shift) - Channel(PixelB, Shift)));
      }
      Difference[static_cast<std::size_t>(Y) * Width + X] = Largest;
      Sum += Largest;
    }
  }
  const double MeanPercent = 100.0 * Sum / static_cast<double>(Difference.size());

  const int Box = std::max(2, static_cast<int>(BoxShare * Width + 0.5));
  double BoxPercent = 0;
  for (int Top = 0; Top + Box <= Height; ++Top) {
    for (int Left = 0; Left + Box <= Width; ++Left) {
      double BoxSum = 0;
      for (int Y = Top; Y < Top + Box; ++Y) {
        for (int X = Left; X < Left + Box; ++X) {
          BoxSum += Difference[static_cast<std::size_t>(Y) * Width + X];
        }
      }
      BoxPercent = std::max(BoxPercent, 100.0 * BoxSum / (Box * Box));
    }
  }

  std::printf("%dx%d: mean %.2f%%, worst %dx%d box %.2f%%\n", Width, Height, MeanPercent, Box, Box,
              BoxPercent);
  return BoxPercent <= MaxBoxPercent ? 0 : 1;
}
