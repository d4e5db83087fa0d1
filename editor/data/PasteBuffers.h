// What the copy/paste dialog does with the paste buffers: the lines it lists, filling a
// transfer record from a page, storing it into a slot and fetching it back, and copying or
// replacing a whole table. Free of Qt.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "RecordFields.h"
#include "Types.h"

namespace tavrix {

// The dialog's modes and buffers, as its PasteMode and BufferKind hold them.
inline constexpr std::uint8_t kPasteFromSlot = 1;
inline constexpr std::uint8_t kCopyToSlot = 2;
inline constexpr std::uint8_t kWeaponBuffer = 0;
inline constexpr std::uint8_t kUnitBuffer = 1;
inline constexpr std::uint8_t kFormationBuffer = 2;

/// "Select weapon buffer  to PASTE from": which buffer the dialog lists and in which mode.
std::string PasteStatusText(std::uint8_t bufferKind, std::uint8_t pasteMode);

/// One line of the dialog's list (Windows-1252): "007: Panzer IV          [05]  Nation 5".
/// The name column is 16 characters wide for names shorter than 15; a name of 15 characters
/// is not padded, so the columns after it start one character further left.
std::string PasteListLine(int slot, bool used, const std::string& name, std::int32_t sourceNation);

template <typename Record>
std::string PasteListLine(int slot, const PasteEntry<Record>& entry) {
  return PasteListLine(slot, entry.Used != 0, entry.record.Name, entry.SourceNation);
}

/// "Slot 042 is unused": a paste chose a slot that holds no record.
std::string UnusedSlotText(int slot);

/// A Copy's transfer record: `current` (the record in memory, which gives the bytes the page
/// does not show) with the page's texts committed over it under `fields`, labelled with
/// `sourceNation`. The transfer record changes only when every text converted: a text that is
/// no number throws ConversionError and leaves it as it was.
template <typename Record>
void FillTransfer(PasteEntry<Record>& xfer, const Record& current, std::int32_t sourceNation,
                  std::span<const NumericField<Record>> fields, const PageTexts& texts) {
  Record copied = current;
  CommitTexts(fields, texts, copied);
  xfer.record = std::move(copied);
  xfer.SourceNation = sourceNation;
}

/// Stores the transfer record into slot 1..999, which becomes used, whatever it held.
template <typename Record>
void StoreSlot(PasteBuffer<Record>& buffer, int slot, const PasteEntry<Record>& xfer) {
  PasteEntry<Record>& entry = buffer.at(static_cast<std::size_t>(slot));
  entry.record = xfer.record;
  entry.SourceNation = xfer.SourceNation;
  entry.Used = 1;
}

/// Brings a used slot's record into the transfer record (its SourceNation stays); answers
/// whether the slot was used. An unused slot changes nothing.
template <typename Record>
bool FetchSlot(const PasteBuffer<Record>& buffer, int slot, PasteEntry<Record>& xfer) {
  const PasteEntry<Record>& entry = buffer.at(static_cast<std::size_t>(slot));
  if (entry.Used == 0) return false;
  xfer.record = entry.record;
  return true;
}

/// Copies records 1..count of `table` into slots 1..count, each used when its record is, all
/// labelled `sourceNation`. Slots above count keep their entries.
template <typename Record, std::size_t N>
void CopyAllToBuffer(const std::array<Record, N>& table, int count, std::int32_t sourceNation,
                     PasteBuffer<Record>& buffer) {
  for (int i = 1; i <= count; ++i) {
    PasteEntry<Record>& entry = buffer.at(static_cast<std::size_t>(i));
    entry.record = table.at(static_cast<std::size_t>(i));
    entry.Used = entry.record.used() ? 1 : 0;
    entry.SourceNation = sourceNation;
  }
}

/// Replaces records 1..count of `table` with the records of slots 1..count, used or not: a
/// slot that never held a record empties its record.
template <typename Record, std::size_t N>
void PasteAllFromBuffer(const PasteBuffer<Record>& buffer, int count, std::array<Record, N>& table) {
  for (int i = 1; i <= count; ++i)
    table.at(static_cast<std::size_t>(i)) = buffer.at(static_cast<std::size_t>(i)).record;
}

}  // namespace tavrix
