// The editor's about box: what the program is, who makes it and two links into its help page.
#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QUrl;

class TmyAboutBox : public QDialog {
  Q_OBJECT
 public:
  explicit TmyAboutBox(QWidget* parent = nullptr);

  /// Opens a document in the desktop's viewer; tests replace it. Its answer is ignored: a link
  /// that cannot be opened changes nothing.
  std::function<bool(const QUrl&)> openDocument;

  QLabel* ProgramIcon;
  QLabel* ProductName;
  QLabel* Version;
  QLabel* Copyright;  // the line naming the makers
  QLabel* Label4;     // link to the help page
  QLabel* Label5;     // link to the help page's section on the File menu tools
  QPushButton* OKButton;

 public slots:
  void Label4Click();
  void Label5Click();

 protected:
  void showEvent(QShowEvent* event) override;
};
