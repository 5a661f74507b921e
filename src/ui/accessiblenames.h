#pragma once
// Accessible names: what a screen reader says of each control of a window.
//
// nameControls(window) gives every box, memo, list, grid and button of a
// window that has no accessible name of its own one:
// - a box, memo or list: the text of its label (without the colon): the
//   label beside it in its layout row, else the label at its left or above
//   it; a box after a "至" takes the label before with "至" ("面积至"); a
//   grid or tree without a label: the title of its tab page, group or
//   window with "列表";
// - a button without a text: its hint (tool tip);
// - where two controls would share a name, each takes the title of its
//   group or tab page in front ("求租 浏览").
// Names set by code or designer file are kept; names it gave are worked out
// again on each call (labels may change with the opening). The shared form
// runs it at every showing; windows that are no form run it themselves.
class QWidget;

namespace ui {

void nameControls(QWidget *window);

} // namespace ui
