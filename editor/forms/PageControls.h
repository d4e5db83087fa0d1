// Controls shared by the record pages.
//
// `LimitedEdit` is a line edit whose maximum length limits only what the user types: a text
// the program puts into it is shown whole (a nation of 200 in a two-character edit shows 200),
// so that a commit cleans and clamps the real value and never a cut one. QLineEdit's own
// maximum length would cut such texts.
//
// `UpDown` is a pair of small arrow buttons bound to an edit: a step reads the edit's number,
// moves it by the increment (1 unless set) within the range and writes it back. The range
// limits the steps only; a number the program put into the edit stays as it is until the user
// steps it.
#pragma once

#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>

class QGridLayout;
class QLabel;
class QPushButton;
class QToolButton;

namespace pages {

/// A free-text edit whose typing limit does not cut the texts the program sets.
class LimitedEdit : public QLineEdit {
  Q_OBJECT
 public:
  /// `typingLimit` characters at most may be typed; 0 = no limit.
  explicit LimitedEdit(int typingLimit, QWidget* parent = nullptr);
  int typingLimit() const { return typingLimit_; }

 protected:
  /// Marks the events through which the user changes the text (keys, input methods,
  /// dropping, the context menu's paste, the middle button's paste).
  bool event(QEvent* event) override;

 private:
  int typingLimit_;
  bool userInput_ = false;
};

/// Arrow buttons that step the number in their edit within lo..hi.
class UpDown : public QWidget {
  Q_OBJECT
 public:
  UpDown(QLineEdit* buddy, int lo, int hi, QWidget* parent = nullptr);

  /// The number the edit shows, or the last position when its text is no number.
  int Position() const;
  /// Writes `position`, brought into the range, into the edit.
  void setPosition(int position);
  /// One step up (+1) or down (-1) from the edit's number, kept within the range.
  void step(int direction);
  /// How far one step moves (1 unless set).
  void setIncrement(int increment) { increment_ = increment; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QLineEdit* buddy_;
  int lo_, hi_;
  int increment_ = 1;
  mutable int position_;
  QToolButton* up_;
  QToolButton* down_;
};

/// An edit's text as UTF-8.
std::string utf8Of(const QLineEdit* edit);

/// Runs a commit; when a text is no number it shows the framework's error box and answers
/// false. The fields the commit stored before the failing one stay stored.
bool commitReportingErrors(const std::function<void()>& commit);

/// A fixed width for an edit that shows about `characters` digits.
int editWidthFor(const QWidget* edit, int characters);

/// The bold record-number label of a page ("Unit 007").
QLabel* newNumberLabel(const char* name, QWidget* parent);
/// A name edit: 15 characters may be typed.
LimitedEdit* newNameEdit(const char* name, QWidget* parent);
/// A code pick button's work: runs the pick list of `kind` and, unless it was cancelled, puts
/// the chosen value into `edit` and its text into `label`; answers whether a value was chosen.
/// The record is not touched.
bool pickCode(std::uint8_t kind, QLineEdit* edit, QLabel* label,
              const std::function<std::string(std::int32_t)>& textOf);
/// pickCode for a nation: the nationality list, the nation's name into `label`.
bool pickNation(QLineEdit* edit, QLabel* label);

/// A clipped label carrying its control name, with room for about 14 characters.
QLabel* newClippedLabel(const char* name, QWidget* parent);
/// A fixed caption beside a control.
QLabel* newCaption(const char* text, QWidget* parent);
/// A tight grid for a group of controls, so a whole page fits the main window.
QGridLayout* newCompactGrid(QWidget* box);
/// A dialog's push button carrying its control name.
QPushButton* newNamedButton(const char* name, const QString& caption, QWidget* parent);
/// A label carrying its control name.
QLabel* newNamedLabel(const char* name, const QString& text, QWidget* parent);
/// A small "..." pick button that takes no focus.
QToolButton* newPickButton(const char* name, QWidget* parent);

}  // namespace pages
