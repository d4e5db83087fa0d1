/*
 * Drives the calculator for its window. It reads the INI setting, loads an order-of-battle file
 * into the image, recalculates, writes the scaled costs back, handles scale-set files and runs the
 * batch over an edition's numbered files. LoadChosenFile and BatchOne both load a file, reset the
 * scales with InitScaleRows and then run RunCalc; BatchOne then also writes the file. RunBatch
 * looks up all the batch's file names first, then runs BatchOne on each until one fails or
 * StopBatch was called.
 */
#include "Calculator.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "AtomicFile.h"
#include "InputFile.h"
#include "CalcRun.h"
#include "Dialogs.h"
#include "DirectoryIndex.h"
#include "FileLookup.h"
#include "IniFile.h"
#include "NumberText.h"
#include "Scales.h"
#include "Win1252.h"

namespace vrk {

namespace fs = std::filesystem;

namespace {

constexpr int kModernSetSize = 99;

// Lowercases ASCII letters only; every other byte stays as it is.
std::string lowerCased(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string fileNamePart(const std::string& path) { return fs::path(path).filename().string(); }

/// The directory part of a path with its trailing separator, as given.
std::string directoryPart(const std::string& path) {
  // Only '/' counts as a separator. "dir/Obat001.obf" gives "dir/", and a path with no '/' gives
  // the empty string.
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

fs::path SettingsFileFor(const fs::path& executable) {
  // For example, "calc.exe" gives "calc.INI", resolved in the executable's directory.
  const std::string name = executable.stem().string() + ".INI";
  return files::resolveInDirectory(executable.parent_path(), name);
}

std::string BatchFileName(bool ww2, int number) {
  char name[32];
  // %3.3d pads to three digits, so number 7 gives "Kvob007.obf" for WW2 and "Obat007.obf"
  // otherwise.
  std::snprintf(name, sizeof name, ww2 ? "Kvob%3.3d.obf" : "Obat%3.3d.obf", number);
  return name;
}

std::string BatchStoppedText(int written) {
  return "OOB Batch Calculation stopped - " + std::to_string(written) +
         (written == 1 ? " OOB file written" : " OOB files written");
}

void Calculator::ReadSettings(const fs::path& executable) {
  DebugText = false;
  DebugText = ini::IniFile(SettingsFileFor(executable)).readBool("Options", "DebugText", false);
  ProgramDir = executable.parent_path().string();
  OBDir.clear();
}

bool Calculator::LoadFile(const fs::path& path) {
  std::string bytes;
  // The load fails if the file cannot be read or is shorter than kOobFileSize. In that case
  // nothing is copied, so the previous image and path stay.
  if (!files::readFile(path, bytes, files::kMaxOrderOfBattleFileSize) || bytes.size() < kOobFileSize) {
    dialogs::current().messageDlg("Could not Load", dialogs::DlgType::Error, dialogs::Buttons::Ok);
    return false;
  }
  // Only the first kOobFileSize bytes are kept; any bytes after them are dropped.
  std::copy_n(bytes.begin(), kOobFileSize, BigOobImage.begin());
  OBFilePath = path.string();
  host_.ShowFileButtons();
  host_.SetCommentText(cp1252::toUtf8(Reader().text(0, ob::kCommentSize)));
  host_.SetStatusText(std::string("Debug File is ") + std::string(kTraceFileName));
  return true;
}

bool Calculator::WriteOOB() {
  ob::ImageWriter writer(BigOobImage, ob::kBigLayout);
  for (int u = 1; u <= kUnitCount; ++u) {
    // Unused units store cost 0. Every other unit stores the number in its Scaled cell.
    const int cost = UnitUnused(*this, u) ? 0 : StrToInt(StringGridCosts.Cell(costcol::Scaled, u));
    writer.u16(ob::unit::Cost, static_cast<std::size_t>(u), static_cast<std::uint16_t>(cost));
    // The Nation column is refilled from the image.
    StringGridCosts.SetCell(costcol::Nation, u, IntToStr(UnitByte(ob::unit::Nation, u)));
  }
  // The costs are already stored in the image even when there is no path to write them to.
  if (OBFilePath.empty()) return false;
  return files::writeFileAtomic(OBFilePath, std::span<const std::uint8_t>(BigOobImage)).ok;
}

void Calculator::showLoaded(bool ww2, const std::string& name) {
  host_.SetStatusText(editionPrefix(ww2) + name + " loaded");
  host_.SetFileNameText(editionPrefix(ww2) + name);
}

bool Calculator::LoadChosenFile(const std::string& chosen) {
  // The lowercased copy is used only to detect the edition and to show the name; the load itself
  // uses the path as chosen.
  const std::string lowered = lowerCased(chosen);
  if (!LoadFile(chosen)) return false;
  OBDir = directoryPart(chosen);
  // The edition is WW2 when "kvob" appears anywhere in the lowercased path, including in its
  // directory part.
  IsWW2 = lowered.find("kvob") != std::string::npos;
  showLoaded(IsWW2, fileNamePart(lowered));
  InitScaleRows(*this);
  RunCalc(*this);
  return true;
}

void Calculator::Recalculate() {
  RunCalc(*this);
  host_.SetStatusText("Points Recalculated");
}

void Calculator::LoadScaleSetFile(const std::string& chosen) {
  const bool ok = ReadScaleSet(*this, chosen);
  host_.SetStatusText("ScaleSet " + lowerCased(chosen) + (ok ? " loaded OK" : " LOAD FAILED!"));
}

void Calculator::SaveScaleSetFile(const std::string& chosen) {
  const bool ok = WriteScaleSet(*this, chosen);
  host_.SetStatusText("ScaleSet " + lowerCased(chosen) + (ok ? " saved OK" : " SAVE FAILED!"));
}

bool Calculator::BatchOne(int number) {
  const BatchJob job = CurrentBatchJob();
  // Resolves the batch name in the folder of the job taken now, then does the full step.
  return BatchOne(job, number, files::resolveInDirectory(job.directory(), BatchFileName(job.ww2, number)));
}

bool Calculator::BatchOne(const BatchJob& job, int number, const std::filesystem::path& file) {
  const std::string name = BatchFileName(job.ww2, number);
  // This path is only used in the failure message; the load uses `file`.
  const std::string path = job.obDir + name;
  if (!LoadFile(file)) {
    dialogs::current().showMessage("Couldn't load " + path + " - batch operation aborted");
    return false;
  }
  showLoaded(job.ww2, name);
  host_.ProcessMessages();
  // The file just loaded is of the batch's edition, whatever the window did meanwhile; nothing
  // takes messages from here to the end of the calculation.
  IsWW2 = job.ww2;
  InitScaleRows(*this);
  RunCalc(*this);
  host_.ProcessMessages();
  if (!WriteOOB()) {
    dialogs::current().messageDlg("FILE WRITE ERROR!! - batch operation aborted",
                                  dialogs::DlgType::Error, dialogs::Buttons::Ok);
    return false;
  }
  host_.SetStatusText("OB File Written OK");
  host_.ProcessMessages();
  return true;
}

BatchResult Calculator::RunBatch() {
  // The job is taken once, so a new file loaded while the window takes messages does not change
  // the edition or folder of this batch.
  const BatchJob job = CurrentBatchJob();
  // Marks the batch as running until it returns, also by an exception.
  struct Running {
    explicit Running(Calculator& c) : calc(c) {
      calc.batchRunning_ = true;
      calc.stopRequested_ = false;
      // Clears the previous batch's counts, so LastBatch reflects only this run.
      calc.batch_ = {};
    }
    ~Running() { calc.batchRunning_ = false; }
    Calculator& calc;
  } running(*this);

  host_.SetStatusText(job.ww2 ? "WW2 OOB batch Calculation started" : "KVM OOB batch Calculation started");
  host_.ProcessMessages();
  // Every name is looked up before the first write: each write changes the folder, which would
  // make the index read it again for the next name.
  const files::DirectoryIndex obDir(job.directory());
  std::vector<std::pair<int, std::filesystem::path>> set;
  for (int i = 1; i <= kModernSetSize; ++i) {
    // WW2 takes its numbers from WW2BatchNumbers in order; modern uses 1..99. A number of 999 or
    // above ends the list early.
    const int number = job.ww2 ? WW2BatchNumbers[static_cast<std::size_t>(i - 1)] : i;
    if (number >= 999) break;
    set.emplace_back(number, obDir.resolve(BatchFileName(job.ww2, number)));
  }
  for (const auto& [number, file] : set) {
    // The stop request is checked only between files, so the file in progress is always written
    // first.
    if (stopRequested_ || !BatchOne(job, number, file)) break;
    ++batch_.written;
  }
  host_.ProcessMessages();
  // stopped is true only if a stop was asked for; a load or write failure alone leaves it false.
  batch_.stopped = stopRequested_;
  host_.SetStatusText(batch_.stopped ? BatchStoppedText(batch_.written) : "OOB Batch Calculation - Job Complete");
  return batch_;
}

}  // namespace vrk
