// The Tab order of a record page: the order in which the page is read, not the order in which
// its fields are stored or its controls were made.
#pragma once

class QWidget;

namespace pages {

/// Chains Tab through the page's controls in reading order. Run once, when the page has built
/// its controls.
void SetReadingTabOrder(QWidget* page);

}  // namespace pages
