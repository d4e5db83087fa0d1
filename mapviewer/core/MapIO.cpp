#include "MapIO.h"

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "InputFile.h"
#include "LittleEndian.h"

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

/// The map file being read, with the count of its bytes not yet taken. It is read straight into
/// the caller's memory without a stream's buffer between, and a section's data and the header of
/// the section after it come in one system call.
class TMapIO::Source {
 public:
  explicit Source(const std::filesystem::path& path)
      : fd_(files::openRegularInput(path, files::kMaxMapFileSize, &left_)) {}
  ~Source() {
    if (fd_ >= 0) ::close(fd_);
  }
  Source(const Source&) = delete;
  Source& operator=(const Source&) = delete;

  bool isOpen() const { return fd_ >= 0; }
  std::uint64_t left() const { return left_; }
  /// Reads up to `count` bytes into `to`; returns how many came. With `thenHeader` the next
  /// section's header is read in the same call, for nextHeader.
  std::size_t read(std::uint8_t* to, std::uint64_t count, bool thenHeader = false) {
    const auto wanted = static_cast<std::size_t>(std::min(count, left_));
    const std::size_t headWanted =
        thenHeader ? static_cast<std::size_t>(std::min<std::uint64_t>(kSectionHeader, left_ - wanted)) : 0;
    iovec pieces[2] = {{to, wanted}, {ahead_, headWanted}};
    std::size_t got = 0;
    while (got < wanted + headWanted) {
      const int first = got < wanted ? 0 : 1;
      iovec rest[2] = {pieces[0], pieces[1]};
      const std::size_t into = first == 0 ? got : got - wanted;
      rest[first].iov_base = static_cast<std::uint8_t*>(rest[first].iov_base) + into;
      rest[first].iov_len -= into;
      const ssize_t n = ::readv(fd_, rest + first, 2 - first);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    const std::size_t data = std::min(got, wanted);
    left_ -= data;
    aheadBytes_ = got - data;
    haveAhead_ = thenHeader && data == wanted;
    return data;
  }
  /// Passes over bytes without reading them into memory; returns how many there were.
  std::uint64_t skip(std::uint64_t count) {
    const std::uint64_t n = std::min(count, left_);
    if (n > 0 && ::lseek(fd_, static_cast<off_t>(n), SEEK_CUR) < 0) return 0;
    left_ -= n;
    return n;
  }
  /// The next section's header, as much of it as the file holds: the one read ahead with the
  /// last section's data, or read now.
  std::size_t nextHeader(std::uint8_t (&head)[kSectionHeader]) {
    if (!haveAhead_) return read(head, kSectionHeader);
    std::memcpy(head, ahead_, aheadBytes_);
    left_ -= aheadBytes_;
    haveAhead_ = false;
    return aheadBytes_;
  }
  /// Goes back over the last `count` bytes read, and the header read ahead with them.
  void unread(std::uint64_t count) {
    const std::uint64_t back = count + (haveAhead_ ? aheadBytes_ : 0);
    if (::lseek(fd_, -static_cast<off_t>(back), SEEK_CUR) < 0) return;
    left_ += count;
    haveAhead_ = false;
  }

 private:
  std::uint64_t left_ = 0;  // read ahead or not read yet
  int fd_;
  std::uint8_t ahead_[kSectionHeader] = {};
  std::size_t aheadBytes_ = 0;
  bool haveAhead_ = false;
};

namespace {
/// The header length of a file that starts with `header`: 20, 12, or -1 for no map file.
int headerLength(const std::uint8_t* header, std::size_t size) {
  if (size < kFullHeader) return -1;
  if (std::memcmp(header, kSaveMagic, sizeof kSaveMagic) == 0) return kFullHeader;
  if (std::memcmp(header, kSavePrefix, std::strlen(kSavePrefix)) == 0) return kShortHeader;
  return -1;
}
}  // namespace

int TMapIO::CheckSaveHeader(const std::filesystem::path& path) {
  Source file(path);
  std::uint8_t header[kFullHeader];
  return file.isOpen() ? headerLength(header, file.read(header, sizeof header)) : -1;
}

namespace {
/// Opens the trace for appending; -1 when it cannot be opened.
int openTraceFile(const std::filesystem::path& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
}

void writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}
}  // namespace

/// While it lives, a read's trace is open: its lines are gathered and written in one go at its
/// end. When the trace cannot be opened, the lines are dropped without being formatted.
class TMapIO::ReadTrace {
 public:
  explicit ReadTrace(const TMapIO& reader) : reader_(reader) {
    reader_.traceFd_ = reader_.tracePath_.empty() ? -1 : openTraceFile(reader_.tracePath_);
    reader_.tracing_ = true;
  }
  ~ReadTrace() {
    if (reader_.traceFd_ >= 0) {
      writeAll(reader_.traceFd_, reader_.traceText_);
      ::close(reader_.traceFd_);
    }
    reader_.traceFd_ = -1;
    reader_.traceText_.clear();
    reader_.tracing_ = false;
  }
  ReadTrace(const ReadTrace&) = delete;
  ReadTrace& operator=(const ReadTrace&) = delete;

 private:
  const TMapIO& reader_;
};

bool TMapIO::ReadSections(const std::filesystem::path& path, const SectionList* list) {
  const SectionList& wanted = list ? *list : DefaultSectionList;
  failure_.clear();
  Source file(path);
  std::uint8_t header[kFullHeader];
  const int length = file.isOpen() ? headerLength(header, file.read(header, sizeof header, true)) : -1;
  if (length <= 0) return Failed("it is no map file");
  if (length < static_cast<int>(kFullHeader))
    file.unread(kFullHeader - static_cast<std::size_t>(length));  // a short header's sections start in it
  const ReadTrace trace(*this);
  DebugLog("Read File = %s\n", path.c_str());
  filled_.fill(0);
  const bool whole = ReadAllSections(file, wanted);
  // Sections a file lacks must not show the previous map's data.
  ClearUnfilled();
  return whole;
}

bool TMapIO::ReadAllSections(Source& file, const SectionList& wanted) {
  for (int n = 0; n < kMaxSections; ++n) {
    switch (ReadOneSection(file, wanted)) {
      case SectionOutcome::Continue: break;
      case SectionOutcome::EndOfFile: return true;
      case SectionOutcome::Fault: return false;
    }
  }
  return true;
}

void TMapIO::Fill(SectionTarget target, std::size_t bytes) {
  std::size_t& filled = filled_[static_cast<std::size_t>(target)];
  filled = std::max(filled, bytes);
}

void TMapIO::ClearUnfilled() {
  for (std::size_t target = 0; target < filled_.size(); ++target) {
    const std::span<std::uint8_t> destination = DestinationOf(arrays_, static_cast<SectionTarget>(target));
    std::fill(
        destination.begin() + static_cast<std::ptrdiff_t>(std::min(filled_[target], destination.size())),
        destination.end(), std::uint8_t{0});
  }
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
  const std::size_t headBytes = file.nextHeader(head);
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
  std::size_t kept = 0;
  const SectionOutcome outcome = packed ? KeepPacked(file, id, magnitude, destination, kept)
                                        : KeepPlain(file, id, magnitude, destination, kept);
  Fill(section.Target, kept);
  return outcome;
}

TMapIO::SectionOutcome TMapIO::Drop(Source& file, std::int32_t id, std::uint64_t length) {
  // A small section is read with the header after it, a large one passed over.
  constexpr std::uint64_t kReadToDrop = 64 * 1024;
  std::uint64_t got = 0;
  if (length <= kReadToDrop) {
    scratch_.resize(static_cast<std::size_t>(length));
    got = file.read(scratch_.data(), length, true);
  } else {
    got = file.skip(length);
  }
  DebugLog("  Bytes Read = %llu\n", static_cast<unsigned long long>(got));
  return got == length ? SectionOutcome::Continue : PastTheEnd(id, length, got);
}

// A section the file holds whole goes straight into its array, as much as fits; one cut
// short by the end of the file is not copied at all.
TMapIO::SectionOutcome TMapIO::KeepPlain(Source& file, std::int32_t id, std::uint64_t length,
                                         std::span<std::uint8_t> destination, std::size_t& kept) {
  if (file.left() < length) {
    const std::uint64_t got = file.skip(length);
    DebugLog("  Bytes Read = %llu\n  Buffer IN LIST - Process!\n", static_cast<unsigned long long>(got));
    return PastTheEnd(id, length, got);
  }
  const auto fits = static_cast<std::size_t>(std::min<std::uint64_t>(length, destination.size()));
  const bool whole = fits == length;
  kept = file.read(destination.data(), fits, whole);
  const std::uint64_t got = kept + (whole ? 0 : file.skip(length - fits));
  DebugLog("  Bytes Read = %llu\n  Buffer IN LIST - Process!\n", static_cast<unsigned long long>(got));
  return got == length ? SectionOutcome::Continue : PastTheEnd(id, length, got);
}

TMapIO::SectionOutcome TMapIO::KeepPacked(Source& file, std::int32_t id, std::uint64_t length,
                                          std::span<std::uint8_t> destination, std::size_t& kept) {
  try {
    scratch_.resize(static_cast<std::size_t>(std::min(length, file.left())));
  } catch (const std::bad_alloc&) {
    DebugLog("  Buffer error!\n");
    return Fault("section " + std::to_string(id) + " does not fit into memory");
  }
  const std::size_t got = file.read(scratch_.data(), scratch_.size(), true);
  DebugLog("  Bytes Read = %llu\n  Buffer IN LIST - Process!\n", static_cast<unsigned long long>(got));
  if (got < length) return PastTheEnd(id, length, got);
  kept = UnpackSection(std::span<const std::uint8_t>(scratch_.data(), got), destination);
  return SectionOutcome::Continue;
}

void TMapIO::ClearDebugLog() const {
  if (tracePath_.empty()) return;
  if (std::FILE* f = std::fopen(tracePath_.c_str(), "wb")) std::fclose(f);
}

void TMapIO::DebugLog(const char* format, ...) const {
  if (tracePath_.empty() || (tracing_ && traceFd_ < 0)) return;
  std::va_list args;
  va_start(args, format);
  std::va_list again;
  va_copy(again, args);
  char line[256];
  const int size = std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  std::string text;
  if (size >= static_cast<int>(sizeof line)) {
    text.resize(static_cast<std::size_t>(size));
    std::vsnprintf(text.data(), text.size() + 1, format, again);
  } else if (size > 0) {
    text.assign(line, static_cast<std::size_t>(size));
  }
  va_end(again);
  if (tracing_) {
    traceText_ += text;
  } else if (const int fd = openTraceFile(tracePath_); fd >= 0) {
    writeAll(fd, text);
    ::close(fd);
  }
}

}  // namespace vrkmap
