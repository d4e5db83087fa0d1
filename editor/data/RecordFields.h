// The numeric fields of the three record pages as tables: which edit shows which record field,
// how many characters the user may type into it and the range a commit clamps it to.
//
// The tables are in commit order: a commit stores the fields one after the other and stops at
// the first text that is no number, so the order decides which fields a failed commit has
// already stored. Free of Qt, so the tables and the stores are tested without a window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "Globals.h"
#include "Types.h"

namespace tavrix {

/// A name as the record holds it: the Windows-1252 bytes of `utf8` ('?' for a character that
/// Windows-1252 lacks), cut to its first 15 characters.
std::string CommittedName(const std::string& utf8);

/// Where a numeric field lives inside its record, with its width.
using FieldRef = std::variant<std::uint8_t*, std::uint16_t*, std::int8_t*>;

template <typename Record>
struct NumericField {
  const char* control;    // object name of the edit that shows the field
  int typingLimit;        // characters the user may type; 0 = no limit
  std::int32_t lo, hi;    // range a commit clamps the typed value to
  FieldRef (*field)(Record&);
  std::int32_t zeroCommitsAs = 0;  // what a typed 0 stores instead; 0: clamped like any value
};

using UnitField = NumericField<UnitRecord>;
using WeaponField = NumericField<WeaponRecord>;
using FormationField = NumericField<FormationRecord>;

/// Typing limit of the three name edits.
inline constexpr int kNameTypingLimit = static_cast<int>(kMaxName);

/// The numeric fields of each page, in commit order (the name edit comes before them all).
std::span<const UnitField> UnitFields();
std::span<const WeaponField> WeaponFields();
std::span<const FormationField> FormationFields();

/// The ranges a Copy clamps the Units page to: its commit ranges, but the two months take 0
/// (a copied month 0 stays 0 in the paste buffer).
std::span<const UnitField> UnitCopyFields();

/// The unit edits in the order the Units page fills them: the icon preview reads the nation,
/// class and crew edits, so those are filled before the icon edits.
std::span<const char* const> UnitShowOrder();

/// Index of the field whose edit is `control`; the table's size when there is none.
template <typename Record>
std::size_t FieldIndex(std::span<const NumericField<Record>> fields, std::string_view control) {
  std::size_t i = 0;
  while (i < fields.size() && control != fields[i].control) ++i;
  return i;
}

/// The field's value.
std::int32_t FieldValue(FieldRef field);
/// The field's value in decimal, as an edit shows it (signed fields with their '-').
std::string FieldText(FieldRef field);
/// Stores `value`, clamped to what the field's width holds: a value above the largest
/// stores the largest, never the low bits.
void StoreField(FieldRef field, std::int32_t value);

/// The value a commit stores for `text`: ClampValue(lo, hi), but `zeroCommitsAs` for a 0 when
/// that is not 0. Throws ConversionError when the cleaned text is no number.
std::int32_t CommittedValue(std::int32_t lo, std::int32_t hi, std::int32_t zeroCommitsAs,
                            const std::string& text);

/// Cleans and clamps `text` to the field's range (CommittedValue) and stores it.
/// Throws ConversionError, storing nothing, when the cleaned text is no number.
template <typename Record>
void CommitField(const NumericField<Record>& f, Record& record, const std::string& text) {
  StoreField(f.field(record), CommittedValue(f.lo, f.hi, f.zeroCommitsAs, text));
}

/// What a record page shows, as UTF-8: its name edit and its numeric edits in table order.
struct PageTexts {
  std::string name;
  std::vector<std::string> fields;
};

/// Stores the name and then every field of `fields` in table order from `texts`. Throws
/// ConversionError at the first text that is no number; the fields before it stay stored.
template <typename Record>
void CommitTexts(std::span<const NumericField<Record>> fields, const PageTexts& texts, Record& record) {
  record.Name = CommittedName(texts.name);
  for (std::size_t i = 0; i < fields.size() && i < texts.fields.size(); ++i)
    CommitField(fields[i], record, texts.fields[i]);
}

}  // namespace tavrix
