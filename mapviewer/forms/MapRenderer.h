// The map renderer: draws hexes from the map arrays with the cached tiles and icons, the hex
// grid and the map texts, for the view and for the blocks of the whole-map export.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <span>

#include "DamageIndex.h"
#include "MapArrays.h"
#include "ReadShp.h"
#include "ViewState.h"

/// The view options of the Options menu and its dialogs.
struct RenderOptions {
  bool ShowHexes = false;
  bool ShowMapText = true;
  bool NoDamage = false;
  QColor HexColour{192, 192, 192};
  QFont MapTextFont;
  QColor MapTextColour{Qt::yellow};
};

class TMapRenderer {
 public:
  TMapRenderer(const vrkmap::MapArrays& map, TShpCaches& caches, const vrkmap::DamageIndex& damage);
  /// A renderer of the export's tiles only: it draws tiles from `tiles`, never damage icons.
  TMapRenderer(const vrkmap::MapArrays& map, TileLookup& tiles);

  /// The view: the hexes from the anchor, ViewColumns by ViewRows, on black, in a new picture
  /// of `size`. Passes: base layer, overlay lists, layers 6, 3, 4, 5 and 7, damage icons
  /// (unless NoDamage), then the grid and the map texts (a text never right of MapWidth - 4).
  QImage RenderView(const vrkmap::ViewState& view, QSize size, const RenderOptions& options);

  /// One block of 20 x 20 hexes from (c0, r0): base layer, overlay lists, layers 3, 4, 5, 6
  /// and 7, never damage; then the grid and the texts at their own hexes.
  QImage RenderTile(const vrkmap::ViewState& view, int c0, int r0, const RenderOptions& options);
  /// The same drawn on `canvas` when it is a 32-bit picture of TileSize that no one else holds,
  /// which spares a run of many tiles fresh memory for each.
  QImage RenderTile(const vrkmap::ViewState& view, int c0, int r0, const RenderOptions& options,
                    QImage canvas);

  /// The size of a block's picture at `view`'s zoom level.
  static QSize TileSize(const vrkmap::ViewState& view);

  void DrawTile(QPainter& painter, const vrkmap::ViewState& view, int vc, int vr, int image, int set);
  void DrawDamageIcon(QPainter& painter, const vrkmap::ViewState& view, int vc, int vr, int code);
  void DrawMapText(QPainter& painter, const vrkmap::ViewState& view, int vc, int vr, const QString& text);
  void DrawHexGrid(QPainter& painter, const vrkmap::ViewState& view, int columns, int rows, QColor colour);

 private:
  /// A pass over a block: a tile layer 2..7, the overlay lists or the damage icons.
  enum class Pass { Layer2, Layer3, Layer4, Layer5, Layer6, Layer7, Overlays, Damage };
  /// Map hexes drawn at view positions (column - FirstColumn, row - FirstRow).
  struct Block {
    int FirstColumn, FirstRow, Columns, Rows;
  };

  void DrawPasses(QPainter& painter, const vrkmap::ViewState& view, const Block& block,
                  std::span<const Pass> passes);
  void DrawHex(QPainter& painter, const vrkmap::ViewState& view, Pass pass, int column, int row, int vc,
               int vr);
  void DrawCode(QPainter& painter, const vrkmap::ViewState& view, int vc, int vr, int code);
  void DrawTexts(QPainter& painter, const vrkmap::ViewState& view, const Block& block, bool keepOffRightEdge);
  void DrawOverlay(QPainter& painter, const vrkmap::ViewState& view, const Block& block,
                   const RenderOptions& options, bool keepTextsOffRightEdge);

  const vrkmap::MapArrays& map_;
  TileLookup& tiles_;
  TShpCaches* icons_ = nullptr;                   // none for a renderer of tiles only
  const vrkmap::DamageIndex* damage_ = nullptr;
};
