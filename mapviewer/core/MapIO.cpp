#include "MapIO.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <new>
#include <string>

#include "LittleEndian.h"
#include "MapFiles.h"

namespace vrkmap {
namespace {

constexpr std::size_t kFullHeader = 20;
constexpr std::size_t kShortHeader = 12;
constexpr std::size_t kSectionHeader = 9;

}  // namespace

std::span<std::uint8_t> DestinationOf(MapArrays& a, SectionTarget target) {
  switch (target) {
    case SectionTarget::Empty:
    case SectionTarget::Recorder: return {};
    case SectionTarget::Section1: return a.Section1;
    case SectionTarget::TileLayer2: return a.TileLayer(2);
    case SectionTarget::TileLayer3: return a.TileLayer(3);
    case SectionTarget::TileLayer4: return a.TileLayer(4);
    case SectionTarget::TileLayer5: return a.TileLayer(5);
    case SectionTarget::TileLayer6: return a.TileLayer(6);
    case SectionTarget::TileLayer7: return a.TileLayer(7);
    case SectionTarget::HexRecords: return a.HexRecords;
    case SectionTarget::Section9: return a.Section9;
    case SectionTarget::ScratchSink: return a.ScratchSink;
    case SectionTarget::Section16: return a.Section16;
    case SectionTarget::DamageList: return a.DamageList;
    case SectionTarget::Section20: return a.Section20;
    case SectionTarget::OverlayLists: return a.OverlayLists;
    case SectionTarget::FieldCodes: return a.FieldCodes;
    case SectionTarget::MapWidth: return a.MapWidthBytes;
    case SectionTarget::MapHeight: return a.MapHeightBytes;
    case SectionTarget::Section52: return a.Section52;
    case SectionTarget::MapTexts: return a.MapTexts;
  }
  return {};
}

int FindSection(std::int32_t id) {
  if (id <= 0) return -1;
  for (std::size_t row = 0; row < SectionTable.size(); ++row)
    if (SectionTable[row].Id == id) return static_cast<int>(row);
  return -1;
}

bool SectionInList(std::int32_t id, const SectionList& list) {
  return id != 0 && std::find(list.begin(), list.end(), id) != list.end();
}

std::size_t UnpackSection(std::span<const std::uint8_t> data, std::span<std::uint8_t> destination) {
  std::size_t in = 0;
  std::size_t out = 0;
  while (in < data.size() && out < destination.size()) {
    const std::uint8_t control = data[in++];
    const std::size_t space = destination.size() - out;
    if (control >= 128) {
      if (in >= data.size()) break;
      const std::uint8_t value = data[in++];
      const std::size_t count = std::min<std::size_t>(control - 128u, space);
      std::fill_n(destination.begin() + static_cast<std::ptrdiff_t>(out), count, value);
      out += count;
    } else {
      const std::size_t count = std::min<std::size_t>(control, space);
      if (count > data.size() - in) break;
      std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(in), count,
                  destination.begin() + static_cast<std::ptrdiff_t>(out));
      in += count;
      out += count;
    }
  }
  return out;
}

TMapIO::TMapIO(MapArrays& arrays, std::filesystem::path tracePath)
    : arrays_(arrays), tracePath_(std::move(tracePath)) {}

int TMapIO::CheckSaveHeader(const std::filesystem::path& path) {
  FilePtr file = OpenForReading(path);
  if (!file) return -1;
  std::uint8_t header[kFullHeader];
  if (std::fread(header, 1, sizeof header, file.get()) != sizeof header) return -1;
  if (std::memcmp(header, kSaveMagic, sizeof kSaveMagic) == 0) return kFullHeader;
  if (std::memcmp(header, kSavePrefix, std::strlen(kSavePrefix)) == 0) return kShortHeader;
  return -1;
}

/// The map file being read, with the count of its bytes not yet read.
class TMapIO::Source {
 public:
  Source(FilePtr file, std::uint64_t size) : file_(std::move(file)), left_(size) {}
  std::uint64_t left() const { return left_; }
  std::size_t read(std::uint8_t* to, std::uint64_t count) {
    const std::size_t got = std::fread(to, 1, static_cast<std::size_t>(std::min(count, left_)), file_.get());
    left_ -= got;
    return got;
  }
  /// Passes over bytes without reading them into memory; returns how many there were.
  std::uint64_t skip(std::uint64_t count) {
    const std::uint64_t n = std::min(count, left_);
    if (n > 0 && std::fseek(file_.get(), static_cast<long>(n), SEEK_CUR) != 0) return 0;
    left_ -= n;
    return n;
  }

 private:
  FilePtr file_;
  std::uint64_t left_;
};

namespace {
/// Keeps the trace file open for appending while it lives, so that the lines of one read do
/// not each open and close it.
class OpenTrace {
 public:
  OpenTrace(const std::filesystem::path& path, std::FILE*& slot) : slot_(slot) {
    if (!path.empty()) slot_ = std::fopen(path.c_str(), "ab");
  }
  ~OpenTrace() {
    if (slot_) std::fclose(slot_);
    slot_ = nullptr;
  }
  OpenTrace(const OpenTrace&) = delete;
  OpenTrace& operator=(const OpenTrace&) = delete;

 private:
  std::FILE*& slot_;
};
}  // namespace

bool TMapIO::ReadSections(const std::filesystem::path& path, const SectionList* list) {
  const SectionList& wanted = list ? *list : DefaultSectionList;
  failure_.clear();
  const int headerLength = CheckSaveHeader(path);
  if (headerLength <= 0) return Failed("it is no map file");
  // Sections a file lacks must not show the previous map's data.
  arrays_.Clear();
  const OpenTrace trace(tracePath_, openTrace_);
  DebugLog("Read File = %s\n", path.c_str());

  std::uint64_t size = 0;
  FilePtr opened = OpenForReading(path, files::kMaxMapFileSize, &size);
  if (!opened) return Failed("it cannot be opened");
  Source file(std::move(opened), size);
  std::uint8_t header[kFullHeader];
  const auto headerBytes = static_cast<std::size_t>(headerLength);
  if (file.read(header, headerBytes) != headerBytes) return Failed("the file ends inside its header");

  for (int n = 0; n < kMaxSections; ++n) {
    switch (ReadOneSection(file, wanted)) {
      case SectionOutcome::Continue: break;
      case SectionOutcome::EndOfFile: return true;
      case SectionOutcome::Fault: return false;
    }
  }
  return true;
}

bool TMapIO::Failed(std::string what) {
  failure_ = std::move(what);
  return false;
}

TMapIO::SectionOutcome TMapIO::Fault(std::string what) {
  Failed(std::move(what));
  return SectionOutcome::Fault;
}

TMapIO::SectionOutcome TMapIO::PastTheEnd(std::int32_t id, std::uint64_t length, std::uint64_t got) {
  return Fault("section " + std::to_string(id) + " should hold " + std::to_string(length) +
               " bytes, but the file ends after " + std::to_string(got));
}

TMapIO::SectionOutcome TMapIO::ReadOneSection(Source& file, const SectionList& wanted) {
  std::uint8_t head[kSectionHeader];
  const std::size_t headBytes = file.read(head, sizeof head);
  if (headBytes == 0) return SectionOutcome::EndOfFile;
  if (headBytes < sizeof head) return Fault("the file ends inside a section header");
  const std::int32_t id = le::readPadded<std::int32_t>(head, 0);
  const std::int32_t length = le::readPadded<std::int32_t>(head, 4);
  const bool packed = head[8] != 0;
  const auto magnitude = static_cast<std::uint64_t>(length < 0 ? -static_cast<std::int64_t>(length) : length);

  DebugLog("== Section ID Number = %d\n", id);
  const int row = FindSection(id);
  if (row < 0) {
    // Newer files may hold sections this table does not know; their length says how far to go.
    DebugLog("  Section ID Number not in table - skip\n");
    return Drop(file, id, magnitude);
  }
  const SectionRow& section = SectionTable[static_cast<std::size_t>(row)];
  if (section.Target == SectionTarget::Recorder) {
    DebugLog("  Section ID Number is RECORDER - ignore");
    return Fault("section " + std::to_string(id) + " is a RECORDER section, and reading stops there");
  }
  if (!SectionInList(id, wanted)) return Drop(file, id, magnitude);
  const std::span<std::uint8_t> destination = DestinationOf(arrays_, section.Target);
  return packed ? KeepPacked(file, id, magnitude, destination) : KeepPlain(file, id, magnitude, destination);
}

TMapIO::SectionOutcome TMapIO::Drop(Source& file, std::int32_t id, std::uint64_t length) {
  const std::uint64_t got = file.skip(length);
  DebugLog("  Bytes Read = %llu\n", static_cast<unsigned long long>(got));
  return got == length ? SectionOutcome::Continue : PastTheEnd(id, length, got);
}

// A section the file holds whole goes straight into its array, as much as fits; one cut
// short by the end of the file is not copied at all.
TMapIO::SectionOutcome TMapIO::KeepPlain(Source& file, std::int32_t id, std::uint64_t length,
                                         std::span<std::uint8_t> destination) {
  if (file.left() < length) {
    const std::uint64_t got = file.skip(length);
    DebugLog("  Bytes Read = %llu\n  Buffer IN LIST - Process!\n", static_cast<unsigned long long>(got));
    return PastTheEnd(id, length, got);
  }
  const std::uint64_t kept = std::min<std::uint64_t>(length, destination.size());
  const std::uint64_t got =
      file.read(destination.data(), kept) + (kept == length ? 0 : file.skip(length - kept));
  DebugLog("  Bytes Read = %llu\n  Buffer IN LIST - Process!\n", static_cast<unsigned long long>(got));
  return got == length ? SectionOutcome::Continue : PastTheEnd(id, length, got);
}

TMapIO::SectionOutcome TMapIO::KeepPacked(Source& file, std::int32_t id, std::uint64_t length,
                                          std::span<std::uint8_t> destination) {
  try {
    packed_.resize(static_cast<std::size_t>(std::min(length, file.left())));
  } catch (const std::bad_alloc&) {
    DebugLog("  Buffer error!\n");
    return Fault("section " + std::to_string(id) + " does not fit into memory");
  }
  const std::size_t got = file.read(packed_.data(), packed_.size());
  DebugLog("  Bytes Read = %llu\n  Buffer IN LIST - Process!\n", static_cast<unsigned long long>(got));
  if (got < length) return PastTheEnd(id, length, got);
  UnpackSection(std::span<const std::uint8_t>(packed_.data(), got), destination);
  return SectionOutcome::Continue;
}

void TMapIO::ClearDebugLog() const {
  if (tracePath_.empty()) return;
  if (std::FILE* f = std::fopen(tracePath_.c_str(), "wb")) std::fclose(f);
}

void TMapIO::DebugLog(const char* format, ...) const {
  if (tracePath_.empty()) return;
  std::va_list args;
  va_start(args, format);
  std::va_list copy;
  va_copy(copy, args);
  const int size = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string text(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
  if (size > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
  va_end(args);
  if (openTrace_) {
    std::fwrite(text.data(), 1, text.size(), openTrace_);
  } else if (std::FILE* f = std::fopen(tracePath_.c_str(), "ab")) {
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
}

}  // namespace vrkmap
