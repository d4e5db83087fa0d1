// The font dialog of the Qt dialog seam that also chooses a colour: the font lists and sample of
// Qt's own font dialog, a colour button beside them, OK and Cancel. Opened on a font set in
// pixels it shows the nearest point size, and OK without a change gives the font back as it was.
#pragma once

#include <cstdint>

#include <QDialog>
#include <QFont>

#include "Dialogs.h"

class QFontDialog;
class QListView;
class QPushButton;

namespace dialogs {

class FontColourDialog : public QDialog {
  Q_OBJECT
 public:
  explicit FontColourDialog(const FontChoice& initial, QWidget* parent = nullptr);

  /// What the user chose: the font as it opened while the user left it unchanged, and the colour.
  FontChoice choice() const;

  QFontDialog* fontPicker() const { return fonts_; }
  QPushButton* colourButton() const { return colourButton_; }

 protected:
  /// The dialog opens with the focus on the family list, so that Enter presses OK.
  void showEvent(QShowEvent* event) override;
  /// Enter in the font lists and edits presses OK: Qt's font dialog, made a part of this one,
  /// would take the key and do nothing with it.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void chooseColour();
  /// The list of families in Qt's font dialog.
  QListView* familyList() const;
  /// Takes `rgb` (0xRRGGBB) as the chosen colour and shows it on the colour button.
  void setColour(std::uint32_t rgb);

  FontChoice initial_;
  QFont opened_;        // the font the lists showed on opening
  int openedPoints_;    // the point size they showed
  std::uint32_t colour_;
  QFontDialog* fonts_;
  QPushButton* colourButton_;
};

}  // namespace dialogs
