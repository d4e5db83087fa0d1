// The situations a save meets on a shared desktop: a file whose group is not the saver's, another
// member's file in a team folder, a folder that takes no new files, a disk without room, a file
// root saves for another user. Each is set up as root and saved as the user it is about, so
// every program's save path can be run through the same table.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "OddFiles.h"

namespace testsupport {

inline constexpr uid_t kNobody = 65534;
inline constexpr gid_t kNoGroup = 65534;
inline constexpr uid_t kOtherUser = 4321;  // a member of the team who is not the saver
inline constexpr gid_t kTeam = 5000;

/// While it lives, this process acts as another user: its effective user and group and its
/// supplementary groups change (only root may do so). Its real user stays root, so it can come
/// back.
class ActingAs {
 public:
  ActingAs(uid_t user, gid_t group, std::vector<gid_t> groups = {});
  ~ActingAs();
  ActingAs(const ActingAs&) = delete;
  ActingAs& operator=(const ActingAs&) = delete;
  bool ok() const { return ok_; }

 private:
  std::vector<gid_t> previousGroups_;
  bool ok_ = false;
};

/// How a save went about it: a new file took the old one's place, or the old file was
/// rewritten where it is.
enum class Route { Replaced, InPlace };

enum class SaveSituation {
  OwnFolder,              // the saver's own file in the saver's own folder
  OwnFileForeignGroup,    // the saver's file of group root (what `sudo chown user file` leaves)
  TeamFolder,             // another member's 664 file in the team's setgid 2775 folder
  FolderRefusesNewFiles,  // the saver's writable file in a folder only root may add files to
  FullDisk,               // as the one before, on a disk with no room left
  OthersFileSavedByRoot,  // root saves another user's 640 file
};

struct SaveCase {
  SaveSituation situation;
  const char* what;
  Route route;
  bool saves;  // false: the save is refused and the old file stays as it was
};

inline constexpr SaveCase kSaveCases[] = {
    {SaveSituation::OwnFolder, "own file in own folder", Route::Replaced, true},
    {SaveSituation::OwnFileForeignGroup, "own file with a foreign group", Route::InPlace, true},
    {SaveSituation::TeamFolder, "another member's file in a setgid team folder", Route::InPlace, true},
    {SaveSituation::FolderRefusesNewFiles, "writable file in a folder that takes no new files",
     Route::InPlace, true},
    {SaveSituation::FullDisk, "in place on a disk with too little room", Route::InPlace, false},
    {SaveSituation::OthersFileSavedByRoot, "root saving another user's file", Route::Replaced, true},
};

std::ostream& operator<<(std::ostream& out, const SaveCase& c);

/// A folder prepared for one situation: the files placed in it get the situation's owner,
/// group and mode, and `saving()` acts as the user who saves. Needs root; the disk without room
/// is a small tmpfs mounted on the folder, unmounted again at the end.
class SaveFolder {
 public:
  /// Makes `dir` (its parent folders must let other users pass).
  SaveFolder(const SaveCase& c, std::filesystem::path dir);
  ~SaveFolder();
  SaveFolder(const SaveFolder&) = delete;
  SaveFolder& operator=(const SaveFolder&) = delete;

  /// Why the situation cannot be made on this machine (a mount refused); empty when it is made.
  const std::string& unavailable() const { return unavailable_; }
  const std::filesystem::path& path() const { return dir_; }
  std::filesystem::path operator/(std::string_view name) const { return dir_ / std::string(name); }

  /// Places a file with the old bytes, owned as the situation says. On the full disk, call
  /// fill() once every file is placed.
  void place(std::string_view name, std::string_view oldBytes);
  void place(std::string_view name, const std::vector<std::uint8_t>& oldBytes);
  /// Places a file of `size` zero bytes that takes no room on the disk (all of it a hole), for a
  /// program that only saves what it loaded, which the small full disk could not hold otherwise.
  void placeSparse(std::string_view name, std::uint64_t size);
  /// Takes every byte of room left on the full disk.
  void fill();
  /// Acts as the situation's saver while the returned guard lives (root needs no change).
  std::unique_ptr<ActingAs> saving() const;

  /// Whether the file placed under `name` was saved as the case says: holding `expected` (or,
  /// when refused, its old bytes), with its owner, group and mode, by the case's route, and
  /// with no temporary file left beside it.
  ::testing::AssertionResult savedAsExpected(std::string_view name,
                                             const std::vector<std::uint8_t>& expected) const;
  ::testing::AssertionResult savedAsExpected(std::string_view name, std::string_view expected) const;

 private:
  struct Placed {
    std::string name;
    std::vector<std::uint8_t> oldBytes;
    int held;  // the old file, kept open so that no new file can get its inode number
  };
  const Placed* placed(std::string_view name) const;
  /// Gives the file just written the situation's owner, group and mode, and remembers it.
  void own(std::string_view name, const std::vector<std::uint8_t>& oldBytes);

  SaveCase case_;
  std::filesystem::path dir_;
  bool mounted_ = false;
  std::string unavailable_;
  std::vector<Placed> placed_;
};

/// Runs `body` for every case of kSaveCases on a SaveFolder named `folderName`, in a folder of
/// the case's own under `parent` (which others must be let into), naming the case in failures.
/// Returns why a case could not be made here (the full disk without a mount), for the test to
/// say it skipped that case; empty when every case ran.
std::string forEachSaveCase(const std::filesystem::path& parent, std::string_view folderName,
                            const std::function<void(const SaveCase&, SaveFolder&)>& body);

/// Lets other users list and pass through `dir` (a TempDir is its creator's alone).
void letOthersIn(const std::filesystem::path& dir);

}  // namespace testsupport
