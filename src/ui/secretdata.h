#pragma once
// Secret data (an owner's or a customer's name, telephones and address)
// reach the screen, an export or a printout only for an operator holding
// the right 保密信息. Every list that carries such columns marks them here.
#include <QStringList>

namespace ui {

struct GridLayout;

// The silent check of the right 保密信息 for the current operator.
bool SecretDataShown();

// The named columns of a grid layout are shown only with the right, asked
// whenever the grid applies its layout; a hidden column is not exported.
void MarkSecretColumns(GridLayout &layout, const QStringList &names);

} // namespace ui
