// The pick list: one modal dialog that lists every value of a kind (units, nations, unit
// classes, ...) and returns the one the user chooses. The program creates one at start-up,
// `PickForm`, with its other windows (EditorWindows).
#pragma once

#include <QDialog>

#include <cstdint>

class QFrame;
class QListWidget;
class QPushButton;

class TPickForm : public QDialog {
  Q_OBJECT
 public:
  explicit TPickForm(QWidget* parent = nullptr);

  /// Lists every value of `kind` (PickKind, PickLists.h), opens on the first line and returns
  /// the chosen value, or -2 when the list was cancelled (Cancel, Esc, the close box).
  /// Shown through the dialog seam, whose answer is the chosen line's position.
  std::int32_t Pick(std::uint8_t kind);

  /// The lines of the running or last pick.
  QListWidget* list() const { return ListBox1; }

 public slots:
  void OKBtnClick();
  void ListBox1DblClick();

 private:
  void FillPickList();
  /// Runs the dialog; the chosen line's position, or -2 when cancelled.
  int runModal();

  QFrame* Panel1;
  QListWidget* ListBox1;
  QPushButton* OKBtn;
  QPushButton* BitBtn1;
  std::uint8_t PickKind = 0;
  std::int32_t PickResult = -1;
};

/// The program's one pick list; EditorWindows sets it at start-up and clears it at the end.
extern TPickForm* PickForm;

/// Pick(kind) on `PickForm`; without it (pages shown on their own) on a pick list made for
/// this one pick.
std::int32_t Pick(std::uint8_t kind);
