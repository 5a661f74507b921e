#pragma once
// The signing list of a period (ADOQ_qycx) as the deal window's 签约查询 tab
// and the signing query window show it: the keyword columns, the rent and
// sale boxes' clauses and the grid layout.
#include "ui/periodlist.h"
#include <QStringList>

class QWidget;

namespace deals {

// The owner's and the customer's names of a signing: secret data.
QStringList SigningSecretColumns();
// Period list options over ADOQ_qycx; the widths differ only in [租售].
ui::PeriodListOptions SigningListOptions(int rentSaleWidth);
// 打开合同 of the signing list: the current signing's contract document;
// nothing on a closed or empty list.
void OpenCurrentContract(QWidget *owner);
// The report's period line for the two date boxes' texts.
QString SigningPeriodLine(const QString &from, const QString &to);

} // namespace deals
