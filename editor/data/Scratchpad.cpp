/*
 * Converts scratchpad text between raw file bytes and a list of lines, and builds the printer-font
 * caption. Reading splits on any line-break style; writing joins the lines with CR LF and replaces
 * the file atomically.
 */
#include "Scratchpad.h"

#include "ByteStream.h"
#include "InputFile.h"

namespace tavrix {

std::vector<std::string> SplitTextLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, end - start));
    // A CR LF pair is skipped as one break, so "a\r\nb" gives two lines, while "a\r\rb" gives an
    // empty line between them.
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return lines;
}

std::string JoinTextLines(const std::vector<std::string>& lines) {
  std::string text;
  // Every line, the last one included, gets CR LF, so an empty list writes an empty file.
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::optional<std::vector<std::string>> ReadScratchpadFile(const std::filesystem::path& path) {
  std::string text;  // only a regular file within the size limit is read
  if (!files::readFile(path, text, kMaxScratchpadBytes)) return std::nullopt;
  return SplitTextLines(text);
}

std::string ScratchpadOpenError(const std::filesystem::path& path) { return EFOpenError(path).what(); }

files::WriteResult WriteScratchpadFile(const std::filesystem::path& path,
                                       const std::vector<std::string>& lines) {
  return files::writeFileAtomic(path, JoinTextLines(lines));
}

std::string PrinterFontCaption(const std::string& family, int pointSize, bool bold, bool italic) {
  // Example: Arial, 10, bold, italic gives "Printer Font Arial 10 pt Bold Italic".
  std::string caption = "Printer Font " + family + " " + std::to_string(pointSize) + " pt";
  if (bold) caption += " Bold";
  if (italic) caption += " Italic";
  return caption;
}

}  // namespace tavrix
