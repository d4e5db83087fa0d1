/*
 * Builds the converter's window and wires its three buttons. Each convert button hands a fixed
 * edition set to runSet, which runs ConvertSet synchronously on the one converter the window owns
 * and passes the lines to showLog. The first non-spontaneous show centres the window, and every
 * such show clears the log.
 */
#include "UnitConvert.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>

TForm1::TForm1(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      converter_(std::make_unique<tallyconv::OobConverter>()) {
  setWindowTitle("KV Big OOB Converter v13/Nov/2003");

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  Memo1->setReadOnly(true);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // This fixed size and the layout's SetFixedSize constraint keep the window from being resized.
  Memo1->setFixedSize(460, 340);

  ButtonConvertWW2 = new QPushButton("Convert WW2 OOB set", this);
  ButtonConvertWW2->setObjectName("ButtonConvertWW2");
  // As the default button, it is pressed by Enter anywhere in the window.
  ButtonConvertWW2->setDefault(true);
  ButtonConvertModern = new QPushButton("Convert Modern OOB set", this);
  ButtonConvertModern->setObjectName("ButtonConvertModern");
  ButtonQuit = new QPushButton("Quit", this);
  ButtonQuit->setObjectName("ButtonQuit");

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ButtonConvertWW2);
  buttons->addWidget(ButtonConvertModern);
  buttons->addStretch();
  buttons->addWidget(ButtonQuit);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Memo1);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(ButtonConvertWW2, &QPushButton::clicked, this, &TForm1::ButtonConvertWW2Click);
  connect(ButtonConvertModern, &QPushButton::clicked, this, &TForm1::ButtonConvertModernClick);
  connect(ButtonQuit, &QPushButton::clicked, this, &TForm1::ButtonQuitClick);
}

void TForm1::ButtonConvertWW2Click() { runSet(tallyconv::kWW2Set); }

void TForm1::ButtonConvertModernClick() { runSet(tallyconv::kModernSet); }

void TForm1::ButtonQuitClick() { close(); }

void TForm1::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous shows come from the window system, so returning here keeps the log and the
  // position as they were.
  if (event->spontaneous()) return;  // restored from minimised: not a new showing
  // The window is centred only once, so a window the user has moved is not moved back on a later
  // show.
  if (!centred_) {
    centreOnScreen();
    centred_ = true;
  }
  FormShow();
}

void TForm1::keyPressEvent(QKeyEvent* event) {
  // The window has no cancel button: Esc does not close it.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TForm1::FormShow() { Memo1->clear(); }

// The run stays inside this handler and lets no events through, so a second click cannot start
// a run inside the first; the log appears whole when the run ends.
void TForm1::runSet(const tallyconv::EditionSet& set) { showLog(tallyconv::ConvertSet(*converter_, set)); }

void TForm1::showLog(const std::vector<std::string>& lines) {
  QStringList text;
  text.reserve(static_cast<qsizetype>(lines.size()));
  for (const std::string& line : lines) text << QString::fromLatin1(line);
  Memo1->setPlainText(text.join('\n'));
  // Moving to the end shows the last lines, where the error count and the completion mark are.
  Memo1->moveCursor(QTextCursor::End);
  Memo1->verticalScrollBar()->setValue(Memo1->verticalScrollBar()->maximum());
}

void TForm1::centreOnScreen() {
  // With no screen at all, the window stays where it is.
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  // adjustSize runs first so that the frame geometry has the laid-out size before it is centred.
  adjustSize();
  QRect frame = frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  move(frame.topLeft());
}
