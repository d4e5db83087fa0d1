/*
 * Controls tooltips for the whole application. An event filter on the application drops tooltip
 * events while HintsShown is off. A proxy style reports HintPauseMs as the tooltip wake-up delay.
 * The first call to setShown or setPause installs both; the getters and setColour need neither.
 */
#include "AppHints.h"

#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QPalette>
#include <QPointer>
#include <QProxyStyle>
#include <QToolTip>

#include "Globals.h"

namespace apphints {
namespace {

/// The application style with the tooltip pause replaced.
class PauseStyle final : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    // The global is read each time the style is asked, so a new pause takes effect without
    // reinstalling.
    if (hint == SH_ToolTip_WakeUpDelay) return tavrix::HintPauseMs;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

/// Swallows tooltip requests while tooltips are off.
class TooltipGate final : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Returning true consumes the event, so no widget sees the tooltip request.
    if (event->type() == QEvent::ToolTip && !tavrix::HintsShown) return true;
    return QObject::eventFilter(watched, event);
  }
};

/// Installs the gate and the style once per application.
void installOnce() {
  // The QPointer goes null if the gate is destroyed with the application, so a later application
  // gets a new gate. With no application yet, nothing is installed.
  static QPointer<QObject> gate;
  if (gate || !qApp) return;
  gate = new TooltipGate(qApp);
  qApp->installEventFilter(gate);
  QApplication::setStyle(new PauseStyle);
}

}  // namespace

void setShown(bool on) {
  installOnce();
  tavrix::HintsShown = on;
  // Also hides a tooltip that is already showing when hints are turned off.
  if (!on) QToolTip::hideText();
}

bool shown() { return tavrix::HintsShown; }

void setPause(int ms) {
  installOnce();
  tavrix::HintPauseMs = ms;
}

int pause() { return tavrix::HintPauseMs; }

void setColour(const QColor& background) {
  QPalette palette = QToolTip::palette();
  palette.setColor(QPalette::ToolTipBase, background);
  // The text stays black whatever background is chosen.
  palette.setColor(QPalette::ToolTipText, Qt::black);
  QToolTip::setPalette(palette);
}

}  // namespace apphints
