#pragma once
// Secret data (an owner's or a customer's name, telephones and address)
// reach the screen, an export or a printout only for an operator holding
// the right 保密信息. Every list that carries such columns marks them here.
#include <QStringList>

namespace ui {

struct GridLayout;

// The silent check of the right 保密信息 for the current operator.
bool SecretDataShown();
// The operator or his rights changed: every grid asks its rules again.
void SecretRightChanged();

// The secret columns of a listing's owner and of a customer, by the names
// the lists carry them under.
QStringList OwnerSecretColumns();
QStringList CustomerSecretColumns();

// The named columns of a grid layout are shown only with the right, asked
// whenever the grid applies its layout; without it the grid serves no text
// of them on any path (display, accessibility, tooltip, copy, drag) and a
// hidden column is not exported. Searches on the dataset still match them.
void MarkSecretColumns(GridLayout &layout, const QStringList &names);

} // namespace ui
