#include "OobConversion.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <span>
#include <system_error>

#include "AtomicFile.h"
#include "FileLookup.h"
#include "InputFile.h"

namespace tallyconv {
namespace fs = std::filesystem;

namespace {
constexpr const ob::FileGeometry& kOld = ob::kOldLayout;
constexpr const ob::FileGeometry& kBig = ob::kBigLayout;

static_assert(kOld.weapons.start == kBig.weapons.start && kOld.weapons.size() == kBig.weapons.size(),
              "both layouts share the weapon table");

/// The three-byte displacement of the weapon-sound plane in files of the older layout.
constexpr std::size_t kSoundShift = 3;

bool sameField(const ob::Field& a, const ob::Field& b) {
  return a.table == b.table && a.schemaOffset == b.schemaOffset && a.width == b.width;
}

bool isTextField(const ob::Field& f) {
  return sameField(f, ob::unit::Name) || sameField(f, ob::formation::Name);
}

/// Copies a text up to its first zero byte, at most `width` bytes; the destination's
/// remaining bytes are left as they are (zero in a freshly cleared image).
void copyText(const std::uint8_t* from, std::uint8_t* to, std::size_t width) {
  for (std::size_t i = 0; i < width && from[i] != 0; ++i) to[i] = from[i];
}

/// Copies every carried field of one table slot for slot; slots the older layout lacks stay
/// as they are.
template <std::size_t N>
void copyTable(const std::array<ob::Field, N>& fields, const OldImage& from, BigImage& to) {
  for (const ob::Field& f : fields) {
    if (!IsCarriedField(f)) continue;
    if (isTextField(f)) {
      const std::size_t slotCount = kOld.table(f.table).slotCount;
      for (std::size_t slot = 0; slot < slotCount; ++slot)
        copyText(from.data() + ob::address(kOld, f, slot), to.data() + ob::address(kBig, f, slot),
                 f.width);
    } else {
      // A plane holds slot 0, 1, ... in turn, so the old plane is the start of the new one.
      std::memcpy(to.data() + ob::planeStart(kBig, f), from.data() + ob::planeStart(kOld, f),
                  ob::planeLength(kOld, f));
    }
  }
}
}  // namespace

fs::path OobConverter::resolved(const fs::path& relative) const {
  return Lookups ? Lookups->resolveRelative(fs::path(), relative)
                 : files::resolveRelative(fs::path(), relative);
}

fs::path OobConverter::outputDirectoryFor(const fs::path& name) const {
  const fs::path dir = resolved(name.parent_path());
  std::error_code ec;
  if (!dir.empty() && !fs::is_directory(dir, ec)) fs::create_directories(dir, ec);
  return dir;
}

bool IsCarriedField(const ob::Field& field) {
  if (field.table == ob::Table::Weapons) return true;
  return !field.reserved && !sameField(field, ob::unit::WinterIconId) &&
         !sameField(field, ob::unit::DesertIconId);
}

bool OobConverter::ReadOldOob(std::FILE* in) {
  std::size_t filled = 0;
  while (filled < OldOobImage.size()) {
    const std::size_t n = std::fread(OldOobImage.data() + filled, 1, OldOobImage.size() - filled, in);
    if (n == 0) break;
    filled += n;
  }
  return filled == OldOobImage.size();
}

bool OobConverter::LoadOldOob() {
  const fs::path path = resolved(InFileName);
  std::FILE* in = files::openRegularInputStream(path, files::kMaxOrderOfBattleFileSize);
  if (!in) return false;
  const bool whole = ReadOldOob(in);
  std::fclose(in);
  return whole;
}

void OobConverter::RealignUnitQuads() {
  std::uint8_t* plane = OldOobImage.data() + ob::planeStart(kOld, ob::unit::WeaponSound);
  const std::size_t length = ob::planeLength(kOld, ob::unit::WeaponSound);
  std::memmove(plane + kSoundShift, plane, length - kSoundShift);
  std::fill_n(plane, kSoundShift, std::uint8_t{0});
}

void OobConverter::BuildBigOob() {
  BigOobImage.fill(0);
  copyText(OldOobImage.data(), BigOobImage.data(), kOld.commentSize);
  std::memcpy(BigOobImage.data() + kBig.weapons.start, OldOobImage.data() + kOld.weapons.start,
              kOld.weapons.size());
  RealignUnitQuads();
  copyTable(ob::unit::All, OldOobImage, BigOobImage);
  copyTable(ob::formation::All, OldOobImage, BigOobImage);
}

bool OobConverter::WriteBigOob() {
  BuildBigOob();
  const fs::path name(OutFileName);
  const fs::path dir = outputDirectoryFor(name);
  const std::string file = name.filename().string();
  const fs::path target = Lookups ? Lookups->of(dir).resolve(file) : files::resolveInDirectory(dir, file);
  // A set run flushes all its outputs to disk once, at its end (FlushOutputs).
  return files::writeFileAtomic(target, std::span<const std::uint8_t>(BigOobImage),
                                files::Flush::WithBatch)
      .ok;
}

files::WriteResult OobConverter::FlushOutputs() const {
  return files::flushFileSystem(files::resolveRelative(fs::path(), fs::path(OutFileName).parent_path()));
}

}  // namespace tallyconv
