#pragma once
// Tab pages a window shows or hides. A hidden page cannot be reached: its
// tab is neither drawn nor enabled, and whatever selects it (a click, the
// wheel, Ctrl+Tab, the arrow keys on the tab bar, the tab bar's
// setCurrentIndex) ends on the first shown page instead.
class QTabWidget;
class QWidget;

namespace ui {

void SetTabShown(QTabWidget *tabs, int index, bool shown);

// A record window's secret page: shown where the secret data are entered;
// hidden in a view, whose boxes on it are emptied first, so that the view
// holds none of the secret data.
void SetSecretPageShown(QTabWidget *tabs, int index, bool shown);

// Empties every text box and memo on a page.
void ClearTextBoxes(QWidget *page);

} // namespace ui
