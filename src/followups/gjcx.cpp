#include "gjcx.h"
#include "ui_gjcx.h"
#include "app/tolvanerDM.h"
#include "db/clock.h"
#include "db/dataset.h"
#include "ui/periodlist.h"

TgjcxForm *gjcxForm = nullptr;

ui::PeriodListOptions FollowUpPeriodOptions(db::Dataset *list, const QString &keyColumn,
                                            const std::array<int, 5> &widths)
{
    ui::PeriodListOptions o;
    o.list = list;
    o.bound = ui::PeriodBound::DateTime;
    o.keywordColumns = QStringList{keyColumn, QStringLiteral("跟进人"), QStringLiteral("跟进方式"),
                                   QStringLiteral("跟进内容")};
    o.firstClause = QStringLiteral("[出租]<>0");
    o.secondClause = QStringLiteral("[出售]<>0");
    const QString names[5] = {keyColumn, QStringLiteral("跟进时间"), QStringLiteral("跟进人"),
                              QStringLiteral("跟进方式"), QStringLiteral("跟进内容")};
    for (int c = 0; c < 5; ++c)
        o.layout.columns.emplace_back(names[c], widths[c]);
    o.layout.columns.emplace_back(QStringLiteral("出租"), 0, true);
    o.layout.columns.emplace_back(QStringLiteral("出售"), 0, true);
    return o;
}

void SearchFollowUpPeriod(ui::PeriodList *list)
{
    list->list()->close();
    list->Search();
}

namespace {

constexpr std::array<int, 5> kQueryWidths{100, 130, 100, 100, 400};

} // namespace

TgjcxForm::TgjcxForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TgjcxForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    ui->PageControl1->setCurrentIndex(0);

    const auto page = [this](db::Dataset *ds, const QString &key, const ui::PeriodListControls &c) {
        return new ui::PeriodList(this, c, FollowUpPeriodOptions(ds, key, kQueryWidths));
    };
    TtolvanerDMForm *dm = tolvanerDMForm;
    m_listings = page(dm->ADOQ_fygjcx, QStringLiteral("房源编号"),
                      {ui->DateEdit1, ui->DateEdit2, ui->Edit1, nullptr, ui->CheckBox1, ui->CheckBox2, ui->DBGrid1});
    m_customers = page(dm->ADOQ_khgjcx, QStringLiteral("客户编号"),
                       {ui->DateEdit3, ui->DateEdit4, ui->Edit2, nullptr, ui->CheckBox3, ui->CheckBox4, ui->DBGrid2});
    ui::on(ui->SpeedButton1, &QToolButton::clicked, this, &TgjcxForm::SpeedButton1Click);
    ui::on(ui->SpeedButton2, &QToolButton::clicked, this, &TgjcxForm::SpeedButton2Click);
}

TgjcxForm::~TgjcxForm()
{
    delete ui;
}

bool TgjcxForm::PrepareForLaunch()
{
    const QDate today = db::Clock::today();
    m_listings->OpenPeriod(today.addDays(-30), today);
    m_customers->OpenPeriod(today.addDays(-30), today);
    return true;
}

void TgjcxForm::SpeedButton1Click()
{
    SearchFollowUpPeriod(m_listings);
}

void TgjcxForm::SpeedButton2Click()
{
    SearchFollowUpPeriod(m_customers);
}

void TgjcxForm::FormClose()
{
    m_listings->Close();
    m_customers->Close();
}
