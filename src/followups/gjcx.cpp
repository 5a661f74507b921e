#include "gjcx.h"
#include "ui_gjcx.h"
#include "followuplists.h"
#include "app/tolvanerDM.h"
#include "db/clock.h"
#include "db/dataset.h"
#include "ui/periodlist.h"
#include "ui/sharedroutines.h"

ui::Instance<TgjcxForm> gjcxForm;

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
    ui::searchOnEnter(ui->Edit1, ui->SpeedButton1);
    ui::searchOnEnter(ui->Edit2, ui->SpeedButton2);
}

TgjcxForm::~TgjcxForm()
{
    delete ui;
}

bool TgjcxForm::PrepareForLaunch()
{
    const QDate today = db::Clock::today();
    // Counts days, not a calendar month: on 31 March the period starts on 1 March.
    m_listings->OpenPeriod(today.addDays(-30), today);
    m_customers->OpenPeriod(today.addDays(-30), today);
    return true;
}

void TgjcxForm::SpeedButton1Click()
{
    m_listings->Search();
}

void TgjcxForm::SpeedButton2Click()
{
    m_customers->Search();
}

void TgjcxForm::FormClose()
{
    m_listings->Close();
    m_customers->Close();
}
