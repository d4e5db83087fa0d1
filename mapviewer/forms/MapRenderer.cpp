/*
 * Draws map hexes into QImages in passes, and each pass walks the whole block before the next one
 * starts. Later layers therefore cover earlier ones even across hex borders, and the grid and
 * texts go on top of everything. RenderView draws the window's view into a fresh picture, and
 * RenderTile draws one fixed block for the export, possibly reusing a canvas. Tile codes resolve
 * through a TileLookup, which is either the live caches or a shared snapshot. Damage icons need
 * the caches and the damage index, so the tiles-only renderer never draws them.
 */
#include "MapRenderer.h"

#include <algorithm>
#include <array>
#include <vector>

#include "HexGeometry.h"
#include "MapExport.h"
#include "QtText.h"

using vrkmap::ViewState;

namespace {

// Codes at or above 99 × 250 = 24750 belong to no set, and DrawCode drops them.
constexpr int kMaxTileCode = TShpCaches::kTileSets * TShpCaches::kImagesPerSet;

QPoint qPoint(vrkmap::Point p) { return {p.X, p.Y}; }

/// A new black picture to draw on.
QImage blackPicture(QSize size) {
  // The black fill shows wherever no pass draws, such as view positions whose hexes are outside
  // the map.
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(Qt::black);
  return picture;
}

}  // namespace

TMapRenderer::TMapRenderer(const vrkmap::MapArrays& map, TShpCaches& caches,
                           const vrkmap::DamageIndex& damage)
    : map_(map), tiles_(caches), icons_(&caches), damage_(&damage) {}

TMapRenderer::TMapRenderer(const vrkmap::MapArrays& map, TileLookup& tiles) : map_(map), tiles_(tiles) {}

QImage TMapRenderer::RenderView(const ViewState& view, QSize size, const RenderOptions& options) {
  static constexpr std::array kWithDamage = {Pass::Layer2, Pass::Overlays, Pass::Layer6, Pass::Layer3,
                                             Pass::Layer4, Pass::Layer5,   Pass::Layer7, Pass::Damage};
  // Damage is the array's last element, so dropping one element when NoDamage is set removes only
  // that pass. The array order is the drawing order, with layer 6 drawn before layer 3.
  const std::span<const Pass> passes(kWithDamage.data(), kWithDamage.size() - (options.NoDamage ? 1 : 0));
  QImage picture = blackPicture(size);
  // A zero or failed size gives a null picture, which is returned without painting.
  if (picture.isNull()) return picture;
  QPainter painter(&picture);
  // Hex (AnchorColumn, AnchorRow) lands at view position (0, 0).
  const Block block{view.AnchorColumn, view.AnchorRow, view.ViewColumns, view.ViewRows};
  DrawPasses(painter, view, block, passes);
  DrawOverlay(painter, view, block, options, true);
  return picture;
}

QSize TMapRenderer::TileSize(const ViewState& view) {
  return {vrkmap::kTileHexes * view.HexWidth, vrkmap::kTileHexes * view.RowHeight};
}

QImage TMapRenderer::RenderTile(const ViewState& view, int c0, int r0, const RenderOptions& options) {
  return RenderTile(view, c0, r0, options, QImage());
}

QImage TMapRenderer::RenderTile(const ViewState& view, int c0, int r0, const RenderOptions& options,
                                QImage canvas) {
  static constexpr std::array kTilePasses = {Pass::Layer2, Pass::Overlays, Pass::Layer3, Pass::Layer4,
                                             Pass::Layer5, Pass::Layer6,   Pass::Layer7};
  const QSize size = TileSize(view);
  // A canvas is reused only when its size and format match and isDetached shows that no other
  // QImage shares its pixels. Any other canvas is left alone and a fresh picture is allocated.
  const bool reusable =
      canvas.size() == size && canvas.format() == QImage::Format_RGB32 && canvas.isDetached();
  QImage picture = reusable ? std::move(canvas) : QImage(size, QImage::Format_RGB32);
  // The fill is needed in both cases, because a reused canvas still holds the previous tile.
  picture.fill(Qt::black);
  QPainter painter(&picture);
  // With kTileHexes = 20 and a HexWidth of 30, for example, the block's picture is 600 pixels
  // wide.
  const Block block{c0, r0, vrkmap::kTileHexes, vrkmap::kTileHexes};
  DrawPasses(painter, view, block, kTilePasses);
  DrawOverlay(painter, view, block, options, false);
  return picture;
}

void TMapRenderer::DrawPasses(QPainter& painter, const ViewState& view, const Block& block,
                              std::span<const Pass> passes) {
  // Hexes that HexInMap rejects are skipped, but the others keep view positions measured from the
  // block's origin, so gaps stay in place.
  for (const Pass pass : passes)
    for (int row = block.FirstRow; row < block.FirstRow + block.Rows; ++row)
      for (int column = block.FirstColumn; column < block.FirstColumn + block.Columns; ++column)
        if (vrkmap::HexInMap(view, column, row))
          DrawHex(painter, view, pass, column, row, column - block.FirstColumn, row - block.FirstRow);
}

void TMapRenderer::DrawHex(QPainter& painter, const ViewState& view, Pass pass, int column, int row, int vc,
                           int vr) {
  switch (pass) {
    case Pass::Overlays: {
      const vrkmap::OverlayList overlay = map_.Overlay(column, row);
      // Count is clamped to kOverlayCodes so that a larger stored count cannot index past Codes.
      const int count = std::min<int>(overlay.Count, vrkmap::kOverlayCodes);
      for (int i = 0; i < count; ++i)
        DrawCode(painter, view, vc, vr, overlay.Codes[static_cast<std::size_t>(i)]);
      return;
    }
    case Pass::Damage:
      // The tiles-only renderer has no damage index and draws nothing in this pass.
      if (!damage_) return;
      for (const vrkmap::DamageRecord& d : damage_->At(column, row)) {
        DrawDamageIcon(painter, view, vc, vr, d.FirstCode);
        DrawDamageIcon(painter, view, vc, vr, d.SecondCode);
      }
      return;
    default: {
      // Layer2 to Layer7 are declared in order, so a pass's distance from Layer2 added to
      // kFirstTileLayer gives the map layer. For example, Layer5 maps to kFirstTileLayer + 3.
      const int layer = vrkmap::kFirstTileLayer + static_cast<int>(pass) - static_cast<int>(Pass::Layer2);
      DrawCode(painter, view, vc, vr, map_.TileCode(layer, column, row));
      return;
    }
  }
}

void TMapRenderer::DrawCode(QPainter& painter, const ViewState& view, int vc, int vr, int code) {
  // Negative codes and codes of set 99 or above are empty.
  if (code < 0 || code >= kMaxTileCode) return;
  // A code splits by 250 into set and image, so code 1003 is set 4, image 3.
  DrawTile(painter, view, vc, vr, code % TShpCaches::kImagesPerSet, code / TShpCaches::kImagesPerSet);
}

void TMapRenderer::DrawTile(QPainter& painter, const ViewState& view, int vc, int vr, int image, int set) {
  const CacheEntry* entry = tiles_.Tile(set, image, view.ZoomLevel);
  // Null means that the tile is missing or that its loading failed, and nothing is drawn.
  if (!entry) return;
  const QPoint at = qPoint(vrkmap::TilePoint(view, vc, vr, entry->XOffset, entry->YOffset));
  // An image-list tile draws only its visible rectangle, placed at that rectangle's offset inside
  // the tile, so fully transparent margins cost nothing. Other entries draw their whole bitmap.
  if (entry->ImageListIndex >= 0) {
    // An index the image list refused holds no image and draws nothing.
    const TileImage* tile = tiles_.ListImage(entry->ImageListIndex);
    if (tile && !tile->Visible.isEmpty()) painter.drawImage(at + tile->Visible.topLeft(), tile->Image, tile->Visible);
  } else {
    painter.drawImage(at, entry->Bitmap);
  }
}

void TMapRenderer::DrawDamageIcon(QPainter& painter, const ViewState& view, int vc, int vr, int code) {
  if (!vrkmap::IsDamageIconCode(code)) return;
  const int icon = vrkmap::DamageIconNumber(code);
  // EnsureIcon loads the icon on first use. Without caches, or when loading fails, the icon is
  // skipped.
  if (!icons_ || !icons_->EnsureIcon(icon, view.ZoomLevel)) return;
  painter.drawImage(qPoint(vrkmap::IconPoint(view, vc, vr)), icons_->IconCache(icon, view.ZoomLevel).Bitmap);
}

void TMapRenderer::DrawMapText(QPainter& painter, const ViewState& view, int vc, int vr,
                               const QString& text) {
  const QPoint at = qPoint(vrkmap::IconPoint(view, vc, vr));
  // drawText places text on its baseline, so adding the ascent puts the top of the text at the
  // icon point.
  painter.drawText(at + QPoint(0, painter.fontMetrics().ascent()), text);
}

void TMapRenderer::DrawHexGrid(QPainter& painter, const ViewState& view, int columns, int rows,
                               QColor colour) {
  // A zero-width pen is cosmetic and draws one-pixel lines at any transform.
  QPen pen(colour, 0);
  pen.setCapStyle(Qt::FlatCap);
  painter.setPen(pen);
  std::vector<QLine> lines;
  // Room is reserved for three sides per hex, and a negative product is clamped to zero.
  lines.reserve(static_cast<std::size_t>(std::max(columns * rows, 0)) * 3);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      for (const vrkmap::Line& side : vrkmap::HexGridSides(view, c, r))
        lines.emplace_back(qPoint(side.From), qPoint(side.To));
  // All sides go to the painter in a single drawLines call.
  painter.drawLines(lines.data(), static_cast<int>(lines.size()));
}

void TMapRenderer::DrawTexts(QPainter& painter, const ViewState& view, const Block& block,
                             bool keepOffRightEdge) {
  for (int row = block.FirstRow; row < block.FirstRow + block.Rows; ++row)
    for (int column = block.FirstColumn; column < block.FirstColumn + block.Columns; ++column) {
      if (!vrkmap::HexInMap(view, column, row)) continue;
      const int index = map_.Hex(column, row).MapTextIndex;
      // Index 0 and indices past the text table mean that the hex has no text.
      if (index < 1 || index >= vrkmap::kMapTextCount) continue;
      // In the view, MapTextColumn may move the column so that the text does not run past the
      // map's right edge. Tiles draw each text at its own hex.
      const int textColumn = keepOffRightEdge ? vrkmap::MapTextColumn(column, view.MapWidth) : column;
      // Map texts are stored in CP1252 and converted for drawing.
      const QString text = qtext::fromCp1252(map_.MapText(index));
      DrawMapText(painter, view, textColumn - block.FirstColumn, row - block.FirstRow, text);
    }
}

void TMapRenderer::DrawOverlay(QPainter& painter, const ViewState& view, const Block& block,
                               const RenderOptions& options, bool keepTextsOffRightEdge) {
  // DrawHexGrid sets its own pen. The texts use MapTextColour, which is set below after the grid,
  // so the two pens never mix.
  painter.setBrush(Qt::NoBrush);
  painter.setFont(options.MapTextFont);
  if (options.ShowHexes) DrawHexGrid(painter, view, block.Columns, block.Rows, options.HexColour);
  if (options.ShowMapText) {
    painter.setPen(options.MapTextColour);
    DrawTexts(painter, view, block, keepTextsOffRightEdge);
  }
}
