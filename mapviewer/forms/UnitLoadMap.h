// The map file chooser: a modal dialog listing every map file of the map directory numbered
// 0 to 999, each with its description, and handing back the chosen file's path. Created once
// at start-up as FormFileLoad and shown by every Load command.
#pragma once

#include <QDialog>
#include <filesystem>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class QStatusBar;

class TFormFileLoad : public QDialog {
  Q_OBJECT
 public:
  explicit TFormFileLoad(QWidget* parent = nullptr);

  /// The directory whose map files the next showing lists.
  void SetDirectory(const std::filesystem::path& directory);
  /// The chosen file: MapDirectory followed by SelectedMapName.
  std::filesystem::path GetFileName() const;

  /// Lists the directory afresh, forgets the choice and highlights line 0. The process's
  /// current directory is not touched.
  void RefreshList();

  void ListBox1Click();     // picks the current line and enables Load
  void ListBox1DblClick();  // picks the current line and closes with OK
  void BitBtn1Click();      // Load: closes with OK, picking the highlighted line if none was

  QListWidget* ListBox1;
  QWidget* Panel1;
  QWidget* Panel2;
  QLabel* LabelFileCount;
  QPushButton* BitBtn1;  // "Load"
  QPushButton* BitBtn2;  // "Cancel"
  QStatusBar* StatusBar1;

  std::filesystem::path MapDirectory;
  std::string SelectedMapName;
  std::vector<std::string> MapFileNames;  // in the order of ListBox1's lines

 protected:
  void showEvent(QShowEvent* event) override;  // FormShow

 private:
  void PickCurrentLine();
  void CentreOnDesktop();

  QLabel* statusText_;
  bool refreshing_ = false;
};
