#pragma once
// What a person does to a window, each control found by its designer name:
// press a button, click or double-click a row of a grid, choose a menu item.
// A control that is missing, hidden in its window or disabled fails the
// running test (QTest) and is not used; the result says whether it was.
class QWidget;

bool press(QWidget *window, const char *button);
// row -1: the grid's current row, or its empty area when it has none.
bool clickGridRow(QWidget *window, const char *grid, int row = -1);
bool doubleClickRow(QWidget *window, const char *grid, int row = -1);
bool choose(QWidget *window, const char *action);
