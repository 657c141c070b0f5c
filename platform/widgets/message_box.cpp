// The program's message box: its text can be selected with the mouse and copied, and Ctrl+C
// copies it whole, while the focus stays on its button.
#include "widgets/message_box.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QStringList>

namespace {

// What the user selected in Label, with a line break between lines, as a text editor's copy has
// it: a text document's selection comes with separators of its own.
QString SelectionOf(const QLabel& Label) {
  return Label.selectedText()
      .replace(QChar::ParagraphSeparator, u'\n')
      .replace(QChar::LineSeparator, u'\n');
}

// A label's menu of its own on every Qt: older ones give a selectable label none. Its words are
// those of Qt's text menus, in the window's language where Qt has them.
void ShowCopyMenu(QLabel& Label, const QPoint& Where) {
  QMenu Menu(&Label);
  QAction* Copy = Menu.addAction(QCoreApplication::translate("QWidgetTextControl", "&Copy"));
  Copy->setObjectName(QStringLiteral("edit-copy"));
  Copy->setShortcut(QKeySequence::Copy);
  Copy->setEnabled(Label.hasSelectedText());
  QObject::connect(Copy, &QAction::triggered, &Label,
                   [&Label] { QGuiApplication::clipboard()->setText(SelectionOf(Label)); });
  Menu.addSeparator();
  QAction* All = Menu.addAction(QCoreApplication::translate("QWidgetTextControl", "Select All"));
  All->setObjectName(QStringLiteral("select-all"));
  All->setShortcut(QKeySequence::SelectAll);
  QObject::connect(All, &QAction::triggered, &Label,
                   [&Label] { Label.setSelection(0, static_cast<int>(Label.text().size())); });
  Menu.exec(Where);
}

}  // namespace

QString TMessageBox::WholeText() const {
  QStringList Paragraphs;
  for (const QString& Part : {text(), informativeText()})
    Paragraphs << Part.split(u'\n', Qt::SkipEmptyParts);
  return Paragraphs.join(u'\n');
}

void TMessageBox::keyPressEvent(QKeyEvent* Event) {
  // Qt copies a box's text on Windows alone, and with its title and buttons between rules; here
  // the copy is the same on every system: what the user selected, or else the whole text.
  if (!Event->matches(QKeySequence::Copy)) {
    QMessageBox::keyPressEvent(Event);
    return;
  }
  QString Selected;
  for (const QLabel* Label : findChildren<QLabel*>())
    if (Label->hasSelectedText()) Selected = SelectionOf(*Label);
  QGuiApplication::clipboard()->setText(Selected.isEmpty() ? WholeText() : Selected);
  Event->accept();
}

void TMessageBox::MakeTextSelectable() {
  for (QLabel* Label : findChildren<QLabel*>()) {
    if (Label->text().isEmpty()) continue;
    // Selectable by the mouse alone: a label that took the focus would take Enter and Escape
    // from the button, and Ctrl+C works from the box itself.
    Label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Label->setFocusPolicy(Qt::NoFocus);
    Label->removeEventFilter(this);
    Label->installEventFilter(this);
  }
}

void TMessageBox::showEvent(QShowEvent* Event) {
  // Qt makes a label for each text as it is set: by now they are all there.
  MakeTextSelectable();
  QMessageBox::showEvent(Event);
}

void TMessageBox::changeEvent(QEvent* Event) {
  QMessageBox::changeEvent(Event);
  // A change of style gives the labels the style's own flags again.
  if (Event->type() == QEvent::StyleChange) MakeTextSelectable();
}

bool TMessageBox::eventFilter(QObject* Watched, QEvent* Event) {
  auto* Label = qobject_cast<QLabel*>(Watched);
  // One selection at a time, the one begun last, so that Ctrl+C copies what the user sees chosen.
  const QEvent::Type Type = Event->type();
  if (Type == QEvent::MouseButtonPress || Type == QEvent::MouseButtonDblClick ||
      Type == QEvent::ContextMenu)
    for (QLabel* Other : findChildren<QLabel*>())
      if (Other != Label && Other->hasSelectedText()) Other->setSelection(0, 0);
  if (Type == QEvent::ContextMenu && Label) {
    ShowCopyMenu(*Label, static_cast<QContextMenuEvent*>(Event)->globalPos());
    return true;
  }
  return QMessageBox::eventFilter(Watched, Event);
}
