/*
 * Runs the customer query: a date period loads ADOQ_khcx, a filter built from the criteria boxes
 * narrows it, and the panes below show the current row. The grid, the panes, the export and the
 * printed report work on that one dataset of the data module, so a filter set here affects them
 * together. PrepareForLaunch fills the boxes and loads the default period before the window is
 * shown; FormClose drops the filter and closes the dataset.
 */
#include "kycx.h"
#include "ui_kycx.h"
#include "customerdetailpanes.h"
#include "khxxreport.h"
#include "app/tolvanerDM.h"
#include "db/clock.h"
#include "db/dataset.h"
#include "report/listexport.h"
#include "ui/dbgrid.h"
#include "ui/secretdata.h"
#include "ui/periodlist.h"
#include "ui/sharedroutines.h"

ui::Instance<TkycxForm> kycxForm;

namespace {

db::Dataset *customersOfPeriod() { return tolvanerDMForm->ADOQ_khcx; }

// The list: every title centred; the customer's name and contact columns
// only for the holder of 保密信息, the wishes only for the filter.
ui::GridLayout sourceLayout()
{
    struct Column {
        const char *name;
        int width;
    };
    // The size is written out, so a new column needs a larger number. Too few entries would still
    // compile and leave a null name, which becomes a column without a title.
    const Column columns[17] = {
        {"客户编号", 100}, {"登记日期", 70}, {"客户来源", 65}, {"当前状态", 65}, {"客户姓名", 65},
        {"物业名称", 90},  {"需求面积", 65}, {"所处区域", 70}, {"物业用途", 65}, {"物业类别", 65},
        {"房间数量", 65},  {"装修程度", 65}, {"置业顾问", 65}, {"建成年份", 65}, {"具体地址", 120},
        {"联系电话", 80},  {"联系地址", 120},
    };
    ui::GridLayout layout;
    for (const Column &c : columns)
        layout.columns.emplace_back(QString::fromUtf8(c.name), c.width);
    layout.columns.emplace_back(QStringLiteral("求租"), 0, true);
    layout.columns.emplace_back(QStringLiteral("求购"), 0, true);
    // Marked only after every column has been added, so that the complete layout is passed.
    ui::MarkSecretColumns(layout, ui::CustomerSecretColumns());
    return layout;
}

// Builds one comparison for the dataset filter and doubles quotes so that the value cannot end the
// literal early: 置业顾问 with O'Neil gives [置业顾问]='O''Neil'. The value is appended after arg() has
// run, so a %1 inside it stays plain text.
QString equalsClause(const char *column, QString value)
{
    return QStringLiteral("[%1]='").arg(QString::fromUtf8(column))
           + value.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

} // namespace

TkycxForm::TkycxForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TkycxForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    ui->Splitter1->setStretchFactor(0, 1);
    ui->Splitter1->setStretchFactor(1, 0);
    ui->PageControl1->setFlagBoxes(QStringLiteral("CheckBox1"), QStringLiteral("CheckBox2"));
    ui->PageControl1->setCurrentIndex(0);
    ui->DBGrid1->setDataset(customersOfPeriod());
    ui->DBGrid1->setColumnLayout(sourceLayout());
    ui::PeriodListOptions o;
    o.list = customersOfPeriod();
    o.bound = ui::PeriodBound::Date;
    m_period = new ui::PeriodList(this, {ui->DateEdit1, ui->DateEdit2, nullptr, nullptr, nullptr, nullptr, nullptr}, o);

    ui::on(ui->SpeedButton1, &QToolButton::clicked, this, &TkycxForm::SpeedButton1Click);
    ui::on(ui->SpeedButton2, &QToolButton::clicked, this, &TkycxForm::SpeedButton2Click);
    ui::on(ui->SpeedButton3, &QToolButton::clicked, this, &TkycxForm::SpeedButton3Click);
    ui::on(ui->BitBtn1, &QPushButton::clicked, this, &TkycxForm::BitBtn1Click);
    ui::on(ui->DBGrid1, &ui::DBGrid::CellClick, this, &TkycxForm::DBGrid1CellClick);
}

TkycxForm::~TkycxForm()
{
    delete ui;
}

// CriteriaFilterText compares these wish texts literally, so a renamed item must be changed there
// too. 所有 stands first because index 0 is what PrepareForLaunch selects.
void TkycxForm::FormCreate()
{
    ui->ComboBox3->clear();
    ui->ComboBox3->addItems({QStringLiteral("所有"), QStringLiteral("求购"), QStringLiteral("求租")});
}

// The source and state lists are filled again at each launch, while the wish list comes from
// FormCreate; all three must have their items before index 0 is chosen.
bool TkycxForm::PrepareForLaunch()
{
    TtolvanerDMForm *dm = tolvanerDMForm;
    const QString all = QString::fromUtf8(ui::kFirstItemAll);
    ui::FillLookupCombo(dm->ADODS_list, ui->ComboBox1, QStringLiteral("房屋来源"), all);
    ui::FillLookupCombo(dm->ADODS_list, ui->ComboBox2, QStringLiteral("客户状态"), all);
    for (QComboBox *c : {ui->ComboBox1, ui->ComboBox2, ui->ComboBox3})
        c->setCurrentIndex(0);
    ui->Edit1->clear();
    ui->PageControl1->Empty();
    const QDate today = db::Clock::today();
    // Both ends count: on 31 March the period runs from 1 March to 31 March, 31 days.
    m_period->OpenPeriod(today.addDays(-30), today);
    // An empty period is no failure: the window then opens with empty panes. Only a listed
    // customer whose details cannot be read stops the launch.
    if (!customersOfPeriod()->isEmpty() && !showCustomer())
        return false;
    ui->PageControl1->setCurrentIndex(0);
    return true;
}

// Joins one clause per criterion in use with "and". Source A with the wish 求租 gives [客户来源]='A' and
// [求租]<>0. Index 0 means 所有 and adds nothing, and an agent text that yields no clause is left out
// so that no stray "and" remains.
QString TkycxForm::CriteriaFilterText() const
{
    QStringList clauses;
    if (ui->ComboBox1->currentIndex() > 0)
        clauses << equalsClause("客户来源", ui->ComboBox1->currentText());
    if (ui->ComboBox2->currentIndex() > 0)
        clauses << equalsClause("当前状态", ui->ComboBox2->currentText());
    if (ui->ComboBox3->currentText() == QStringLiteral("求购"))
        clauses << QStringLiteral("[求购]<>0");
    else if (ui->ComboBox3->currentText() == QStringLiteral("求租"))
        clauses << QStringLiteral("[求租]<>0");
    const QString agent = ui::quickSearchFilterText(ui->Edit1->text(), {QStringLiteral("置业顾问")});
    if (!agent.isEmpty())
        clauses << agent;
    return clauses.join(QStringLiteral(" and "));
}

// Reads the period again from the database, then filters it. The panes are emptied first, so that
// a search without a hit does not leave the previous customer on view.
void TkycxForm::BitBtn1Click()
{
    // Both boxes read as dates before the list is touched; bound in the
    // stored form whatever was typed.
    QDate from, to;
    m_period->readPeriod(from, to);
    ui->PageControl1->Empty();
    m_period->ReopenPeriod(from, to);
    db::Dataset *ds = customersOfPeriod();
    // The old filter is off before the new text is set. With no criterion in use it stays off and
    // the whole period is listed.
    ds->setFiltered(false);
    const QString filter = CriteriaFilterText();
    if (!filter.isEmpty()) {
        ds->setFilter(filter);
        ds->setFiltered(true);
    }
    if (!ds->isEmpty()) {
        ds->first();
        showCustomer();
    }
}

// Launch, search and grid click all come through here; only PrepareForLaunch acts on the result.
bool TkycxForm::showCustomer()
{
    return FillCustomerDetailPanes(ui->PageControl1, customersOfPeriod());
}

void TkycxForm::DBGrid1CellClick()
{
    showCustomer();
}

void TkycxForm::SpeedButton1Click()
{
    report::exportGrid(this, ui->DBGrid1, QStringLiteral("客源信息"));
}

void TkycxForm::SpeedButton2Click()
{
    // Prints the same dataset the grid shows, so the report follows the filter in force.
    khxxreportForm->PrintCustomerReport(customersOfPeriod());
}

void TkycxForm::SpeedButton3Click()
{
    close();
}

// The dataset belongs to the data module and outlives the window's closing, so a filter left on
// would still be there at the next launch.
void TkycxForm::FormClose()
{
    db::Dataset *ds = customersOfPeriod();
    ds->setFiltered(false);
    ds->close();
}
