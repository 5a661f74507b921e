/*
 * Runs the commission summary window: an upper grid of totals per employee and a second grid of
 * the signings behind the selected one. A search loads the period's shares, sums them, writes the
 * sums to the table 提成汇总 and reopens the summary from it. The signing grid is then queried again
 * through showSignings, as it is on each click in the summary. PrepareForLaunch empties the table
 * and resets the boxes before use, and FormClose closes both grids' datasets.
 */
#include "tchz.h"
#include "ui_tchz.h"
#include "commissionsummary.h"
#include "signinglist.h"
#include "tchzreport.h"
#include "app/tolvanerDM.h"
#include "db/clock.h"
#include "db/dataset.h"
#include "report/listexport.h"
#include "ui/busycursor.h"
#include "ui/dbgrid.h"
#include "ui/periodlist.h"
#include "ui/secretdata.h"
#include "ui/sharedroutines.h"
#include <QApplication>
#include <QDateTime>

ui::Instance<TtchzForm> tchzForm;

namespace {

db::Dataset *summary() { return tolvanerDMForm->ADODS_tchz; }
db::Dataset *signings() { return tolvanerDMForm->ADOQ_tchzmx; }

// Pairs names[i] with widths[i]; n must not exceed the length of either array, since nothing here
// checks it.
ui::GridLayout columns(const char *const *names, const int *widths, int n)
{
    ui::GridLayout layout;
    for (int i = 0; i < n; ++i)
        layout.columns.emplace_back(QString::fromUtf8(names[i]), widths[i]);
    return layout;
}

ui::GridLayout summaryLayout()
{
    static const char *const names[10] = {"员工编号", "出售数量", "出售佣金", "出售提成", "出租数量",
                                          "出租佣金", "出租提成", "总交易数量", "总佣金", "总提成"};
    static const int widths[10] = {90, 80, 80, 80, 80, 80, 80, 90, 80, 95};
    return columns(names, widths, 10);
}

ui::GridLayout signingLayout()
{
    static const char *const names[12] = {"合同编号", "租售", "房源编号", "物业名称", "业主姓名", "客户编号",
                                          "客户姓名", "物业用途", "面积", "置业顾问", "签约日期", "合同到期日"};
    static const int widths[12] = {90, 47, 90, 70, 65, 90, 65, 65, 47, 65, 65, 70};
    ui::GridLayout layout = columns(names, widths, 12);
    // The secret columns come from the shared signing list helper and are given by title, so the
    // titles 业主姓名 and 客户姓名 above must stay equal to those it returns.
    ui::MarkSecretColumns(layout, deals::SigningSecretColumns());
    return layout;
}


} // namespace

TtchzForm::TtchzForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TtchzForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(892, 566);
    ui->Splitter1->setStretchFactor(0, 1);
    ui->Splitter1->setStretchFactor(1, 0);
    TtolvanerDMForm *dm = tolvanerDMForm;
    ui->DBGrid1->setDataset(dm->ADODS_tchz);
    ui->DBGrid1->setColumnLayout(summaryLayout());
    ui->DBGrid2->setDataset(dm->ADOQ_tchzmx);
    ui->DBGrid2->setColumnLayout(signingLayout());

    // The period's shares, narrowed to the names holding the employee text.
    ui::PeriodListControls c;
    c.from = ui->DateEdit1;
    c.to = ui->DateEdit2;
    c.keyword = ui->Edit1;
    ui::PeriodListOptions o;
    o.list = dm->ADOQ_tcmx;
    // ADOQ_tcmx is bounded by date and time, unlike the signing list's plain dates.
    o.bound = ui::PeriodBound::DateTime;
    o.keywordColumns = QStringList{QStringLiteral("员工编号")};
    m_shares = new ui::PeriodList(this, c, o);

    ui::on(ui->BitBtn1, &QPushButton::clicked, this, &TtchzForm::BitBtn1Click);
    ui::searchOnEnter(ui->Edit1, ui->BitBtn1);
    ui::on(ui->DBGrid1, &ui::DBGrid::CellClick, this, &TtchzForm::DBGrid1CellClick);
    ui::on(ui->SpeedButton1, &QToolButton::clicked, this, &TtchzForm::SpeedButton1Click);
    ui::on(ui->SpeedButton2, &QToolButton::clicked, this, &TtchzForm::SpeedButton2Click);
    ui::on(ui->SpeedButton3, &QToolButton::clicked, this, &TtchzForm::SpeedButton3Click);
}

TtchzForm::~TtchzForm()
{
    delete ui;
}

void TtchzForm::showSignings(const QString &employee, const QDate &from, const QDate &to)
{
    // The detail query takes its period and employee as parameters, so each change of employee
    // closes it, sets all three and opens it again.
    db::Dataset *ds = signings();
    ds->close();
    ds->setParam(QStringLiteral("time1"), QDateTime(from, QTime(0, 0, 0)));
    // The end runs to the last second of the day, so a signing at 15:30 on the closing date still
    // counts; midnight would leave it out.
    ds->setParam(QStringLiteral("time2"), QDateTime(to, QTime(23, 59, 59)));
    ds->setParam(QStringLiteral("ygbh"), employee);
    ds->open();
}

bool TtchzForm::PrepareForLaunch()
{
    const QDate today = db::Clock::today();
    // The default period runs from the first of the current month to today: opened on 15 March, it
    // covers 1 to 15 March.
    const QDate first(today.year(), today.month(), 1);
    ui->DateEdit1->setDate(first);
    ui->DateEdit2->setDate(today);
    ui->Edit1->clear();
    db::Dataset *ds = summary();
    ds->close();
    ds->setFiltered(false);
    // Rows of an earlier search are still in the table, because closing the window leaves them
    // there. They are deleted while the summary is closed, so the open below starts with an empty
    // grid.
    tolvanerDMForm->mainADOC->exec(QStringLiteral("delete from [提成汇总]"));
    ds->open();
    // No employee is selected yet, so ui::NoRowKey takes the place of an employee number.
    showSignings(ui::NoRowKey, first, today);
    return true;
}

void TtchzForm::BitBtn1Click()
{
    const ui::BusyCursor busy;
    // The shares of the boxes' period and names; a box that holds no date
    // raises here, before anything is written.
    m_shares->Search();
    const QDate from = ui->DateEdit1->Date();
    const QDate to = ui->DateEdit2->Date();
    // SumShares reads ADOQ_tcmx as the search above left it, so the search has to come first. The
    // employee text thus narrows the summary too, since only matching shares are summed.
    commissions::ReplaceCommissionSummary(tolvanerDMForm->mainADOC,
                                          commissions::SumShares(*tolvanerDMForm->ADOQ_tcmx));
    db::Dataset *ds = summary();
    // The new rows were written through the connection, not through this dataset, so it is
    // reopened to show them. Moving to the first row makes the signings loaded next belong to the
    // selected employee.
    ds->reopen();
    ds->first();
    showSignings(ds->isEmpty() ? ui::NoRowKey : ds->fieldByName(QStringLiteral("员工编号")).asString(), from, to);
}

void TtchzForm::DBGrid1CellClick()
{
    const QDate from = ui->DateEdit1->Date();
    const QDate to = ui->DateEdit2->Date();
    db::Dataset *ds = summary();
    // The closed test comes first, so neither isEmpty nor the field is read on a closed dataset.
    // With no row to read, the signing list is still reopened, under ui::NoRowKey.
    const bool none = !ds->active() || ds->isEmpty();
    showSignings(none ? ui::NoRowKey : ds->fieldByName(QStringLiteral("员工编号")).asString(), from, to);
}

void TtchzForm::SpeedButton1Click()
{
    report::exportGrid(this, ui->DBGrid1, QStringLiteral("提成汇总"));
}

void TtchzForm::SpeedButton2Click()
{
    tchzreportForm->PrintCommissionSummary(summary(), QStringLiteral("统计日期：") + ui->DateEdit1->Text()
                                                          + QStringLiteral(" 至 ") + ui->DateEdit2->Text());
}

void TtchzForm::SpeedButton3Click()
{
    close();
}

void TtchzForm::FormClose()
{
    // The summary's rows stay in the table; the share list stays as the
    // last rebuild left it.
    db::Dataset *ds = summary();
    // The filter is dropped along with the rows, so it does not carry over in the shared dataset
    // to its next use.
    ds->setFiltered(false);
    ds->close();
    signings()->close();
}
