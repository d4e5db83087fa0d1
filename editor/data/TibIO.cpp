#include "TibIO.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <type_traits>

#include "AtomicFile.h"
#include "Dialogs.h"
#include "DirectoryIndex.h"
#include "FileLookup.h"
#include "InputFile.h"
#include "Globals.h"
#include "ObLayout.h"
#include "RecordTable.h"

namespace tavrix {
namespace fs = std::filesystem;

namespace {

constexpr const ob::FileGeometry& kLayout = ob::kBigLayout;

/// Reads one table entry's value for slot `slot`.
template <typename Entry>
auto readValue(const ob::ImageReader& r, const Entry& e, std::size_t slot) {
  using Value = typename Entry::Value;
  if constexpr (std::is_same_v<Value, std::string>) return r.name(*e.layout, slot);
  else if constexpr (sizeof(Value) == 2) return r.u16(*e.layout, slot, e.byte / 2);
  else return static_cast<Value>(r.u8(*e.layout, slot, e.byte));
}

/// Writes one table entry's value for slot `slot`, with its save rule.
template <typename Entry>
void writeValue(ob::ImageWriter& wr, const Entry& e, std::size_t slot,
                const typename Entry::Value& v) {
  using Value = typename Entry::Value;
  if constexpr (std::is_same_v<Value, std::string>) wr.name(*e.layout, slot, v);
  else if constexpr (sizeof(Value) == 2) wr.u16(*e.layout, slot, v, e.byte / 2);
  else wr.u8(*e.layout, slot, records::savedByte(e.save, static_cast<std::uint8_t>(v)), e.byte);
}

// Flattened so that every entry's layout field and byte are constants in the code, as if
// each field were named by hand.
template <typename Record>
[[gnu::flatten]] void decodeRecord(const ob::ImageReader& r, std::size_t slot, Record& record) {
  records::forEachField<Record>([&](const auto& e) { e.of(record) = readValue(r, e, slot); });
}

template <typename Record>
[[gnu::flatten]] void encodeRecord(ob::ImageWriter& wr, std::size_t slot, const Record& record) {
  records::forEachField<Record>([&](const auto& e) { writeValue(wr, e, slot, e.of(record)); });
}

/// How many bytes every save writes: the length of the file last loaded.
std::size_t savedSize() {
  return std::min<std::size_t>(static_cast<std::size_t>(std::max(ObFileSize, 0)), ObFileBuffer.size());
}

/// The file image a save of `oob` would write now: `oob` encoded over the bytes last read or
/// written. Only the first savedSize() bytes of it reach the file.
std::vector<std::uint8_t> imageAsSaved(const OrderOfBattleData& oob) {
  std::vector<std::uint8_t> image = ObFileBuffer;
  EncodeOrderOfBattle(oob, image);
  return image;
}

/// Whether the bytes a save would write from `image` are those of `other`.
bool sameSavedBytes(const std::vector<std::uint8_t>& image, const std::vector<std::uint8_t>& other) {
  const auto end = image.begin() + static_cast<std::ptrdiff_t>(savedSize());
  return std::equal(image.begin(), end, other.begin());
}

/// The image a save would have written right after the last load or save, before any edit:
/// the file's bytes with the values a save corrects (a year 0, say) corrected.
std::vector<std::uint8_t> imageAsSavedUnedited() {
  const auto asRead = std::make_unique<OrderOfBattleData>();
  DecodeOrderOfBattle(ObFileBuffer, *asRead);
  return imageAsSaved(*asRead);
}

/// Where a save keeps the bytes it encodes over until the write has succeeded; kept between
/// saves so that a save allocates nothing.
std::vector<std::uint8_t>& bytesBeforeSave() {
  static std::vector<std::uint8_t> bytes;
  return bytes;
}

int writeImage(const std::string& dir, const std::string& name) {
  const fs::path target = dir.empty() ? files::resolveInDirectory({}, name)
                                      : files::resolveInDirectory(dir, name);
  std::vector<std::uint8_t>& asOnDisk = bytesBeforeSave();
  asOnDisk.assign(ObFileBuffer.begin(), ObFileBuffer.end());
  EncodeOrderOfBattle(OrderOfBattle, ObFileBuffer);
  const files::WriteResult result =
      files::writeFileAtomic(target, std::span(ObFileBuffer.data(), savedSize()));
  if (result) {
    ObBufferHolds = ObBufferContent::AsOnDisk;
    return 0;
  }
  // No file now holds the encoded bytes: the change check goes on comparing with the file
  // last read or written, so a failed save neither makes nor hides a change.
  ObFileBuffer.swap(asOnDisk);
  dialogs::current().messageBox("Unable to save " + JoinDir(dir, name) + "\n" + result.error,
                                "File Save Error", dialogs::Buttons::Ok, dialogs::Icon::Error);
  return 1;
}

}  // namespace

std::string ObFileNameOf(std::int32_t nation) { return ob::ww2FileName(nation); }

std::string FirstCharacters(const std::string& utf8, std::size_t count) {
  std::size_t end = 0;
  for (std::size_t chars = 0; end < utf8.size(); ++end) {
    const bool startsCharacter = (static_cast<unsigned char>(utf8[end]) & 0xC0) != 0x80;
    if (startsCharacter && chars++ == count) break;
  }
  return utf8.substr(0, end);
}

std::string JoinDir(const std::string& dir, const std::string& name) {
  return dir.empty() ? name : dir + "/" + name;
}

void DecodeOrderOfBattle(std::span<const std::uint8_t> image, OrderOfBattleData& oob) {
  const ob::ImageReader r(image, kLayout);
  oob.Comment = r.text(0, ob::kCommentSize);
  for (int i = 1; i <= kUnitSlots; ++i) decodeRecord(r, i, oob.Units[i]);
  for (int i = 1; i <= kWeaponSlots; ++i) decodeRecord(r, i, oob.Weapons[i]);
  for (int i = 1; i <= kFormationSlots; ++i) decodeRecord(r, i, oob.Formations[i]);
}

void EncodeOrderOfBattle(const OrderOfBattleData& oob, std::span<std::uint8_t> image) {
  ob::ImageWriter wr(image, kLayout);
  wr.text(0, ob::kCommentSize, oob.Comment);
  for (int i = 1; i <= kUnitSlots; ++i) encodeRecord(wr, i, oob.Units[i]);
  for (int i = 1; i <= kWeaponSlots; ++i) encodeRecord(wr, i, oob.Weapons[i]);
  for (int i = 1; i <= kFormationSlots; ++i) encodeRecord(wr, i, oob.Formations[i]);
}

bool OBFileExists(std::int32_t nation) { return OBFileExists(nation, files::DirectoryIndex({})); }

bool OBFileExists(std::int32_t nation, const files::DirectoryIndex& currentDir) {
  ObFileName = ObFileNameOf(nation);
  return currentDir.find(ObFileName).has_value();
}

int LoadOB(std::int32_t nation) {
  ObFileName = ObFileNameOf(nation);
  const auto path = files::findInDirectory({}, ObFileName);
  std::vector<std::uint8_t> bytes;
  if (!path || !files::readFile(*path, bytes, files::kMaxOrderOfBattleFileSize)) {
    dialogs::current().messageBox("Unable to find " + ObFileName, "File Load Error",
                                  dialogs::Buttons::Ok, dialogs::Icon::None);
    return 1;
  }
  // The whole file is kept, however long, so that a save never cuts its tail; a short file
  // decodes as zeros past its end rather than as an earlier file's bytes.
  // The limit keeps the size well inside ObFileSize's range.
  ObFileSize = static_cast<std::int32_t>(bytes.size());
  bytes.resize(std::max(bytes.size(), kObFileBufferSize));
  ObFileBuffer = std::move(bytes);
  DecodeOrderOfBattle(ObFileBuffer, OrderOfBattle);
  FileLoaded = 1;
  ObBufferHolds = ObBufferContent::AsOnDisk;
  return 0;
}

bool OrderOfBattleChanged() {
  switch (ObBufferHolds) {
    case ObBufferContent::Nothing: return false;
    case ObBufferContent::AsOnDisk: break;
  }
  const std::vector<std::uint8_t> image = imageAsSaved(OrderOfBattle);
  if (sameSavedBytes(image, ObFileBuffer)) return false;  // a save would write the file as it is
  // A save would change the file; that is no change of the user's when it only corrects values
  // the file was read with. Worked out only here, so that an open pays nothing for it.
  return !sameSavedBytes(image, imageAsSavedUnedited());
}

int SaveOB(std::int32_t nation, const std::string& dir) {
  ObFileName = ObFileNameOf(nation);
  return writeImage(dir, ObFileName);
}

int SaveOBAs(const std::string& fileName, const std::string& dir) {
  ObFileName = FirstCharacters(fileName, 12);
  return writeImage(dir, ObFileName);
}

}  // namespace tavrix
