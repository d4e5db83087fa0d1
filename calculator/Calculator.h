// The calculator as its window drives it: the settings, loading a file (chosen by the user or
// by the batch), recalculating, writing the costs back, the scale-set files and the batch over
// an edition's set. What the window shows in return goes through CalcHost; questions and error
// messages go through the dialog seam.
#pragma once

#include <filesystem>
#include <string>

#include "CalcState.h"

namespace vrk {

/// What the calculator shows in its window. Texts are UTF-8.
class CalcHost {
 public:
  virtual ~CalcHost() = default;
  virtual void SetStatusText(const std::string& text) = 0;
  /// The edition and name of the loaded file.
  virtual void SetFileNameText(const std::string& text) = 0;
  /// The loaded file's comment.
  virtual void SetCommentText(const std::string& text) = 0;
  /// A file is loaded: the buttons that work on it become visible, for good.
  virtual void ShowFileButtons() = 0;
  /// A long job lets the window repaint (and take input) between its steps.
  virtual void ProcessMessages() = 0;
};

/// The settings file of an executable: its name with the extension replaced by ".INI", found
/// in the executable's directory in any case.
std::filesystem::path SettingsFileFor(const std::filesystem::path& executable);

/// The batch's file name of number `number`: "Kvob%3.3d.obf" or "Obat%3.3d.obf".
std::string BatchFileName(bool ww2, int number);

/// What a batch works on, taken once when it starts: the edition and the folder of the file
/// last chosen. Nothing done while the batch lets the window take messages changes them.
struct BatchJob {
  bool ww2 = false;
  std::string obDir;  // as chosen, with its trailing separator; empty for the current folder
  std::filesystem::path directory() const { return obDir.empty() ? "." : obDir; }
};

/// How a batch went.
struct BatchResult {
  int written = 0;       // files rewritten
  bool stopped = false;  // a stop was asked for while it ran
};

/// The status text of a batch stopped on request: "OOB Batch Calculation stopped - " and the
/// count of files written.
std::string BatchStoppedText(int written);

class Calculator : public CalcState {
 public:
  explicit Calculator(CalcHost& host) : host_(host) {}

  /// Start-up: the program directory and the DebugText setting of the executable's INI file.
  void ReadSettings(const std::filesystem::path& executable);

  /// Reads a file into the image; true when it holds at least 191,080 bytes. On failure shows
  /// "Could not Load" and keeps the previous file, path and texts.
  bool LoadFile(const std::filesystem::path& path);

  /// Stores the new costs into the image and writes it to OBFilePath, replacing the file whole.
  /// False when the file cannot be written (the old file is then unchanged on disk).
  bool WriteOOB();

  /// A file chosen in the open dialog: load it, take its edition from its path, reset the
  /// scales and calculate. False when the load failed.
  bool LoadChosenFile(const std::string& chosen);

  /// Recalculates the loaded image with the scales as they stand.
  void Recalculate();

  /// Scale-set files chosen by the user; the status bar tells how it went.
  void LoadScaleSetFile(const std::string& chosen);
  void SaveScaleSetFile(const std::string& chosen);

  /// The batch as the loaded file's edition and folder would start it now.
  BatchJob CurrentBatchJob() const { return {IsWW2, OBDir}; }

  /// One step of the batch: load, reset the scales, calculate, write back. False (after a
  /// message) when the file could not be loaded or written.
  bool BatchOne(int number);
  /// The same for `job`, with the file's name already looked up in its folder, as `file`.
  bool BatchOne(const BatchJob& job, int number, const std::filesystem::path& file);
  /// Every file of the loaded edition's set in OBDir, until one fails or a stop is asked for.
  BatchResult RunBatch();

  /// The batch running now, or the last one: also when it ended by an exception.
  const BatchResult& LastBatch() const { return batch_; }
  /// True while RunBatch runs.
  bool BatchRunning() const { return batchRunning_; }
  /// Asks a running batch to stop once the file it is working on is written.
  void StopBatch() { stopRequested_ = batchRunning_; }

 private:
  static std::string editionPrefix(bool ww2) { return ww2 ? "WW2 OOB " : "KVM OOB "; }
  void showLoaded(bool ww2, const std::string& name);

  CalcHost& host_;
  BatchResult batch_;
  bool batchRunning_ = false;
  bool stopRequested_ = false;
};

}  // namespace vrk
