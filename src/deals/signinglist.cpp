/*
 * Supplies what a signing list over ADOQ_qycx needs: its filter options and grid layout, the
 * opening of the current row's contract, and the report's period line. SigningListOptions only
 * describes the list and runs no query. The data stays in the shared data module, so
 * OpenCurrentContract acts on whichever row is current there.
 */
#include "signinglist.h"
#include "contractfile.h"
#include "app/tolvanerDM.h"
#include "db/dataset.h"
#include "ui/secretdata.h"

namespace deals {

QStringList SigningSecretColumns()
{
    return {QStringLiteral("业主姓名"), QStringLiteral("客户姓名")};
}

ui::PeriodListOptions SigningListOptions(int rentSaleWidth)
{
    ui::PeriodListOptions o;
    o.list = tolvanerDMForm->ADOQ_qycx;
    o.bound = ui::PeriodBound::Date;
    for (const char *c : {"合同编号", "置业顾问", "房源编号", "物业名称", "业主姓名", "客户编号", "客户姓名"})
        o.keywordColumns << QString::fromUtf8(c);
    o.firstClause = QStringLiteral("[租售]='出租'");
    o.secondClause = QStringLiteral("[租售]='出售'");
    // Titles and widths pair by index, so a column added or moved in one array needs the same
    // change in the other.
    const char *const names[12] = {"合同编号", "租售", "房源编号", "物业名称", "业主姓名", "客户编号",
                                   "客户姓名", "物业用途", "面积", "置业顾问", "签约日期", "合同到期日"};
    const int widths[12] = {100, rentSaleWidth, 100, 90, 70, 100, 70, 70, 70, 70, 70, 80};
    for (int i = 0; i < 12; ++i)
        o.layout.columns.emplace_back(QString::fromUtf8(names[i]), widths[i]);
    ui::MarkSecretColumns(o.layout, SigningSecretColumns());
    return o;
}

void OpenCurrentContract(QWidget *owner)
{
    db::Dataset *ds = tolvanerDMForm->ADOQ_qycx;
    if (!ds->active() || ds->isEmpty())
        return;
    OpenContractFile(ds->fieldByName(QStringLiteral("合同编号")).asString(), owner);
}

QString SigningPeriodLine(const QString &from, const QString &to)
{
    return QStringLiteral("签约日期：") + from + QStringLiteral(" 至 ") + to;
}

} // namespace deals
