// The program's icon as the window carries it on X11, from the renders built into the program.
#include "built_in_icon.h"

#include <QDir>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Reads a render as PNG by name alone: a reader that may look for the format itself loads every
// installed image format plugin, the SVG one among them, to ask it first.
class TRenderReader : public QImageReader {
 public:
  explicit TRenderReader(const QString& Path) : QImageReader(Path, "png") {
    setAutoDetectImageFormat(false);
  }
};

struct TRender {
  QString Path;
  QSize Size;
};

// The renders built into the program, the smallest first; only their headers are read.
std::vector<TRender> Renders() {
  std::vector<TRender> Found;
  for (const QFileInfo& File : QDir(QStringLiteral(":/icons")).entryInfoList(QDir::Files))
    Found.push_back({File.filePath(), TRenderReader(File.filePath()).size()});
  std::ranges::sort(Found, {}, [](const TRender& Render) { return Render.Size.width(); });
  return Found;
}

// The window system copies each picture once, into the window's property, so no picture is kept
// in the program: a render is read whenever a size is asked for. Only the list of the renders,
// with their sizes, is kept.
class TRenderIconEngine final : public QIconEngine {
 public:
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> Sizes;
    for (const TRender& Render : Found) Sizes.push_back(Render.Size);
    return Sizes;
  }

  // The render of that size; else the smallest larger one, or the largest, scaled to fit.
  QPixmap pixmap(const QSize& Size, QIcon::Mode, QIcon::State) override {
    if (Found.empty()) return {};
    const auto Covers = [&Size](const TRender& Render) {
      return Render.Size.expandedTo(Size) == Render.Size;
    };
    const auto Chosen = std::ranges::find_if(Found, Covers);
    QImage Picture = TRenderReader(Chosen != Found.end() ? Chosen->Path : Found.back().Path).read();
    if (Picture.size() != Size)
      Picture = Picture.scaled(Size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return QPixmap::fromImage(std::move(Picture));
  }

  void paint(QPainter* Painter, const QRect& Rect, QIcon::Mode Mode, QIcon::State State) override {
    Painter->drawPixmap(Rect, pixmap(Rect.size(), Mode, State));
  }

  QIconEngine* clone() const override { return new TRenderIconEngine(*this); }

 private:
  std::vector<TRender> Found = Renders();
};

}  // namespace

QIcon BuiltInIcon() { return QIcon(new TRenderIconEngine); }
