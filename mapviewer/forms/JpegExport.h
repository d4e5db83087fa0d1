// The JPEG exports' file handling in the windows: the save dialog of an export, and writing a
// picture as a JPEG with the failure shown to the user.
#pragma once

#include <QImage>
#include <filesystem>
#include <optional>

#include "AtomicFile.h"
#include "MapExport.h"
#include "TileJpegWriter.h"

/// Asks for the file of an export through the dialog seam; nothing when cancelled.
std::optional<std::filesystem::path> AskExportFile(vrkmap::ExportKind kind);

/// Writes `picture` as a JPEG of `quality` through a temporary file beside `path`.
files::WriteResult WritePictureAsJpeg(const QImage& picture, const std::filesystem::path& path, int quality,
                                      files::Flush flush = files::Flush::Now);

/// Hands a drawn tile to the tiled export's writer (as WritePictureAsJpeg would write it); the
/// writer copies the pixels, so the picture may be drawn on again at once. False once a tile failed.
bool AddTile(vrkmap::TileJpegWriter& writer, const QImage& tile, const std::filesystem::path& path);

/// Shows why an export could not be written, in the framework's error box.
void ReportExportFailure(const files::WriteResult& result);

/// Asks for the file of an export and writes `picture` to it; a failure is reported.
void ExportPicture(vrkmap::ExportKind kind, const QImage& picture);
