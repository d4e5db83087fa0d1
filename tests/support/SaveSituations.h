// The situations a save meets on a shared desktop: a file whose group is not the saver's, another
// member's file in a team folder, a folder that takes no new files, a disk without room, a file
// root saves for another user, USB sticks and shares that hold no Unix modes, links in a shared
// sticky folder, a file size limit. Each is set up as root and saved as the user it is about, so
// every program's save path can be run through the same table.
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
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

/// The saver of a situation: acting as its user, with its umask and file size limit (at which
/// SIGXFSZ ends the process, as it would a program that did not guard against it).
class Saver {
 public:
  Saver(uid_t user, gid_t group, std::vector<gid_t> groups, mode_t umask, rlim_t sizeLimit);
  ~Saver();
  Saver(const Saver&) = delete;
  Saver& operator=(const Saver&) = delete;

 private:
  std::optional<ActingAs> acting_;
  mode_t previousUmask_;
  std::optional<FileSizeLimit> sizeLimit_;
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
  // USB sticks and shares, mounted for the saver: every file has the mount's owner and mode.
  Fat16,         // a FAT16 stick (fusefat): chmod is not implemented
  Exfat,         // an exFAT stick (exfat-fuse)
  ChmodIgnored,  // a mount that ignores chmod, as vfat with its fmask or an SMB share (bindfs)
  ChmodRefused,  // a mount that refuses chmod (bindfs)
  // Links in a sticky folder anyone may write to, leading to the saver's own file elsewhere.
  PlantedLink,            // put there by another user
  OwnLinkInSharedFolder,  // put there by the saver
};

struct SaveCase {
  SaveSituation situation;
  const char* what;
  Route route;
  bool saves;                    // false: the save is refused and the old file stays as it was
  const char* reason = nullptr;  // why a refused save fails, as the writer says it
  mode_t umask = 022;            // the saver's
  rlim_t sizeLimit = 0;          // the largest file the saver may write (SIGXFSZ at its default); 0: none
};

inline constexpr char kNoRoom[] = "No space left on device";
inline constexpr char kTooLarge[] = "File too large";
inline constexpr char kPlantedLink[] = "it is a link that another user put in a shared folder";

inline constexpr SaveCase kSaveCases[] = {
    {SaveSituation::OwnFolder, "own file in own folder", Route::Replaced, true},
    {SaveSituation::OwnFileForeignGroup, "own file with a foreign group", Route::InPlace, true},
    {SaveSituation::TeamFolder, "another member's file in a setgid team folder", Route::InPlace, true},
    {SaveSituation::FolderRefusesNewFiles, "writable file in a folder that takes no new files",
     Route::InPlace, true},
    {SaveSituation::FullDisk, "in place on a disk with too little room", Route::InPlace, false, kNoRoom},
    {SaveSituation::OthersFileSavedByRoot, "root saving another user's file", Route::Replaced, true},
    {SaveSituation::Fat16, "a FAT16 stick, umask 002", Route::Replaced, true, nullptr, 002},
    {SaveSituation::Fat16, "a FAT16 stick, umask 022", Route::Replaced, true, nullptr, 022},
    {SaveSituation::Exfat, "an exFAT stick, umask 002", Route::Replaced, true, nullptr, 002},
    {SaveSituation::Exfat, "an exFAT stick, umask 022", Route::Replaced, true, nullptr, 022},
    {SaveSituation::ChmodIgnored, "a mount that ignores chmod, umask 002", Route::Replaced, true, nullptr,
     002},
    {SaveSituation::ChmodIgnored, "a mount that ignores chmod, umask 022", Route::Replaced, true, nullptr,
     022},
    {SaveSituation::ChmodRefused, "a mount that refuses chmod, umask 002", Route::Replaced, true, nullptr,
     002},
    {SaveSituation::ChmodRefused, "a mount that refuses chmod, umask 022", Route::Replaced, true, nullptr,
     022},
    {SaveSituation::PlantedLink, "a link another user planted in a sticky shared folder", Route::Replaced,
     false, kPlantedLink},
    {SaveSituation::OwnLinkInSharedFolder, "the saver's own link in a sticky shared folder", Route::Replaced,
     true},
};

/// A 64 KiB file size limit on either route, for saves of files larger than that.
inline constexpr SaveCase kSizeLimitCases[] = {
    {SaveSituation::OwnFolder, "a file size limit, replacing", Route::Replaced, false, kTooLarge, 022, 65536},
    {SaveSituation::FolderRefusesNewFiles, "a file size limit, in place", Route::InPlace, false, kTooLarge,
     022, 65536},
};

/// Whether the saver may create new files where the case saves (and has room for them).
bool takesNewFiles(const SaveCase& c);

std::ostream& operator<<(std::ostream& out, const SaveCase& c);

/// A folder prepared for one situation: the files placed in it get the situation's owner,
/// group and mode, and `saving()` acts as the user who saves. Needs root; the disk without room
/// is a small tmpfs, a stick or share a FUSE file system, mounted on the folder and unmounted
/// again at the end. In the link situations the folder is the sticky shared one and each name
/// placed is a link there to the saver's file of that name in a folder of the saver's.
class SaveFolder {
 public:
  /// Makes `dir` (its parent folders must let other users pass).
  SaveFolder(const SaveCase& c, std::filesystem::path dir);
  ~SaveFolder();
  SaveFolder(const SaveFolder&) = delete;
  SaveFolder& operator=(const SaveFolder&) = delete;

  /// Why the situation cannot be made on this machine (no /dev/fuse, a mount refused); empty when
  /// it is made.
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
  /// Acts as the situation's saver, with its umask and file size limit, while the returned guard
  /// lives.
  std::unique_ptr<Saver> saving() const;

  /// Whether the file placed under `name` was saved as the case says: holding `expected` (or,
  /// when refused, its old bytes), with its owner, group and mode, by the case's route, and
  /// with no temporary file left beside it; a link placed is still a link.
  ::testing::AssertionResult savedAsExpected(std::string_view name,
                                             const std::vector<std::uint8_t>& expected) const;
  ::testing::AssertionResult savedAsExpected(std::string_view name, std::string_view expected) const;
  /// Whether the file `name`, which was not there before the save, holds `expected`, with the
  /// permissions the saver's umask leaves (where the file system keeps modes), and no temporary
  /// file was left beside it.
  ::testing::AssertionResult newFileAsExpected(std::string_view name,
                                               const std::vector<std::uint8_t>& expected) const;

 private:
  struct Placed {
    std::string name;
    std::vector<std::uint8_t> oldBytes;
    std::vector<int> held;  // the old file, kept open so that no new file can get its inode number
    struct stat st;         // as placed
  };
  const Placed* placed(std::string_view name) const;
  /// Where the bytes of a file placed under `name` go: the folder, or the saver's own folder
  /// behind a link.
  std::filesystem::path fileOf(std::string_view name) const;
  /// Gives the file just written the situation's owner, group and mode (links: the link too),
  /// and remembers it.
  void own(std::string_view name, const std::vector<std::uint8_t>& oldBytes);
  /// Mounts the stick or share of the situation on the folder; why it could not, or nothing.
  std::string mountStickOrShare();
  bool isStickOrShare() const;
  /// A share (a bind mount) shows the files of this folder.
  bool isShare() const;
  std::filesystem::path sharedFolder() const;
  bool isLink() const;
  /// The folder of the saver's files behind the links.
  std::filesystem::path saversOwnFolder() const;

  SaveCase case_;
  std::filesystem::path dir_;
  bool mounted_ = false;
  std::string loopDevice_;  // the exFAT image's, detached again at the end
  std::string unavailable_;
  std::vector<Placed> placed_;
};

/// Runs `body` for every case of `cases` on a SaveFolder named `folderName`, in a folder of the
/// case's own under `parent` (which others must be let into), naming the case in failures.
/// Returns why a case could not be made here (a mount refused), for the test to say it skipped
/// that case; empty when every case ran.
std::string forEachSaveCase(const std::filesystem::path& parent, std::string_view folderName,
                            const std::function<void(const SaveCase&, SaveFolder&)>& body,
                            std::span<const SaveCase> cases = kSaveCases);

/// Lets other users list and pass through `dir` (a TempDir is its creator's alone).
void letOthersIn(const std::filesystem::path& dir);

}  // namespace testsupport
