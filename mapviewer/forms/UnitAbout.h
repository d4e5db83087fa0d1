// The about box: the viewer's name and version, credit lines, and four links into the
// viewer's help page.
#pragma once

#include <QDialog>
#include <QUrl>
#include <array>
#include <filesystem>
#include <functional>

class QLabel;
class QPushButton;

class TFormAbout : public QDialog {
  Q_OBJECT
 public:
  /// `helpFile` is the page the links open, each at its own section.
  explicit TFormAbout(const std::filesystem::path& helpFile, QWidget* parent = nullptr);

  void Label3Click();
  void Label10Click();
  void Label11Click();
  void Label13Click();

  /// The page a link opens.
  QUrl LinkOf(const QLabel* label) const;

  QPushButton* BitBtnOK;
  QLabel* Label3;
  QLabel* Label10;
  QLabel* Label11;
  QLabel* Label13;

  /// Opens a link; the shell's "open" by default.
  std::function<void(const QUrl&)> OpenLink;

 private:
  QLabel* AddLink(const QString& text, const char* section);
  void Open(const QLabel* label);

  std::filesystem::path helpFile_;
};
