#pragma once
// What a person does to a window, each control found by its designer name:
// press a button, double-click a row of a grid, choose a menu item.
// A control that is missing, hidden in its window or disabled fails the
// running test (QTest) and is not used; the result says whether it was.
class QWidget;

bool press(QWidget *window, const char *button);
bool doubleClickRow(QWidget *window, const char *grid, int row);
bool choose(QWidget *window, const char *action);
