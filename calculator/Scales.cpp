/*
 * Keeps each class's scale as text in the scale grid and moves whole scale sets to and from files.
 * A set file holds one blank-separated integer per class in row order; reading rewrites only the
 * scale column, and saving writes each scale cell cut to three characters, one per CRLF line,
 * through an atomic write.
 */
#include "Scales.h"

#include <cctype>

#include "AtomicFile.h"
#include "InputFile.h"
#include "NumberText.h"

namespace vrk {

namespace {

constexpr std::size_t kMaxTokenLength = 51;
// Saving keeps only the first three characters of a cell: a scale of "1234" is written as "123".
constexpr std::size_t kSavedCharacters = 3;

/// The next blank-separated token of `text` from `pos`; empty at the end of the text.
std::string_view nextToken(std::string_view text, std::size_t& pos) {
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (pos < text.size() && blank(text[pos])) ++pos;
  const std::size_t start = pos;
  while (pos < text.size() && !blank(text[pos])) ++pos;
  return text.substr(start, pos - start);
}

}  // namespace

void InitScaleRow(CalcState& state, int row) {
  StringGrid& g = state.StringGridScales;
  g.SetCell(scalecol::Id, row, IntToStr(row));
  g.SetCell(scalecol::Name, row, ClassName(state.edition(), row));
  g.SetCell(scalecol::Scale, row, kDefaultScale);
}

void InitScaleRows(CalcState& state) {
  for (int row = 0; row < kClassCount; ++row) InitScaleRow(state, row);
}

int GetScale(const CalcState& state, int cls) {
  // A scale cell that is not an integer counts as 0 instead of throwing.
  return TryStrToInt(state.StringGridScales.Cell(scalecol::Scale, cls)).value_or(0);
}

bool ReadScaleSet(CalcState& state, const std::filesystem::path& path) {
  std::string text;
  return files::readFile(path, text, files::kMaxScaleSetFileSize) && ReadScaleSetText(state, text);
}

bool ReadScaleSetText(CalcState& state, std::string_view text) {
  std::size_t pos = 0;
  for (int row = 0; row < kClassCount; ++row) {
    const std::string_view token = nextToken(text, pos);
    // A missing token or one longer than 51 characters fails the read, but rows already set keep
    // their new values.
    if (token.empty() || token.size() > kMaxTokenLength) return false;
    const auto value = TryStrToInt(token);
    if (!value) return false;
    // The value is stored in its canonical form: "+07" becomes "7".
    state.StringGridScales.SetCell(scalecol::Scale, row, IntToStr(*value));
  }
  return true;
}

std::string ScaleSetText(const CalcState& state) {
  std::string text;
  for (int row = 0; row < kClassCount; ++row) {
    text += state.StringGridScales.Cell(scalecol::Scale, row).substr(0, kSavedCharacters);
    text += "\r\n";
  }
  return text;
}

bool WriteScaleSet(const CalcState& state, const std::filesystem::path& path) {
  return files::writeFileAtomic(path, ScaleSetText(state)).ok;
}

}  // namespace vrk
