// The JPEG exports' file handling in the windows: the save dialog of an export, and writing a
// picture as a JPEG with the failure shown to the user.
#pragma once

#include <QImage>
#include <filesystem>
#include <optional>

#include "AtomicFile.h"
#include "JpegFile.h"
#include "MapExport.h"

/// Asks for the file of an export through the dialog seam; nothing when cancelled.
std::optional<std::filesystem::path> AskExportFile(vrkmap::ExportKind kind);

/// Writes `picture` as a JPEG of `quality` through a temporary file beside `path`.
files::WriteResult WritePictureAsJpeg(const QImage& picture, const std::filesystem::path& path, int quality,
                                      files::Flush flush = files::Flush::Now);

/// The rows of a 32-bit (RGB32) or 24-bit (RGB888) picture as libjpeg reads them.
vrkmap::PixelRows PixelRowsOf(const QImage& picture);

/// Shows why an export could not be written, in the framework's error box.
void ReportExportFailure(const files::WriteResult& result);

/// Asks for the file of an export and writes `picture` to it; a failure is reported.
void ExportPicture(vrkmap::ExportKind kind, const QImage& picture);
