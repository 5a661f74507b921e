#include "khcx.h"
#include "ui_khcx.h"
#include "khgl.h"
#include "app/tolvanerDM.h"
#include "db/dataset.h"
#include "followups/kygj.h"
#include "ui/keyroutines.h"
#include "ui/sharedroutines.h"

ui::Instance<TkhcxForm> khcxForm;

namespace {

// A value in single quotes, each quote in it doubled.
QString quoted(QString v)
{
    // The parameter is a copy, so the replace leaves the caller's string alone. O'Neil becomes
    // 'O''Neil', which keeps the quote from ending the literal early.
    return QLatin1Char('\'') + v.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

} // namespace

TkhcxForm::TkhcxForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TkhcxForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    ui::installEnterAsTab(this);
    for (QLineEdit *e : {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4})
        ui::installDecimalKeyFilter(e);
    ui::on(ui->BitBtn1, &QPushButton::clicked, this, &TkhcxForm::BitBtn1Click);
    ui::on(ui->BitBtn2, &QPushButton::clicked, this, &TkhcxForm::BitBtn2Click);
}

TkhcxForm::~TkhcxForm()
{
    delete ui;
}

void TkhcxForm::FormCreate()
{
    OpenMode = cqtNone;
    ui->ComboBox1->clear();
    ui->ComboBox1->addItems({QStringLiteral("求租"), QStringLiteral("求购")});
    const QStringList rooms{QStringLiteral("室"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                            QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")};
    // Entry 0, 室, means no bound. The choice 0 therefore sits at index 1 and still counts as a
    // bound in QueryFilterText, which tests for an index above 0.
    for (QComboBox *c : {ui->ComboBox3, ui->ComboBox4}) {
        c->clear();
        c->addItems(rooms);
    }
}

void TkhcxForm::OpenForQuery(CustomerQueryTarget mode)
{
    ui::FillLookupCombo(tolvanerDMForm->ADODS_list, ui->ComboBox2, QStringLiteral("所处区域"),
                        QString::fromUtf8(ui::kFirstItemAny));
    for (QComboBox *c : {ui->ComboBox1, ui->ComboBox2, ui->ComboBox3, ui->ComboBox4})
        c->setCurrentIndex(0);
    for (QLineEdit *e : {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5, ui->Edit6})
        e->clear();
    for (QCheckBox *b : {ui->CheckBox1, ui->CheckBox2, ui->CheckBox3, ui->CheckBox4})
        b->setChecked(false);
    // Set before the modal show, because BitBtn1Click reads it while the dialog is up.
    OpenMode = mode;
    ui->ComboBox1->setFocus();
    ShowModal();
}

// Clauses are joined with "and", lower bounds against the columns ending in 1 and upper bounds
// against those ending in 2. 求租 with 80 in Edit1 and 3 in ComboBox4 gives [求租]<>0 and
// [建筑面积1]>='80' and [房间数量2]<='3'.
QString TkhcxForm::QueryFilterText() const
{
    const bool rent = ui->ComboBox1->currentIndex() <= 0;
    QString f = rent ? QStringLiteral("[求租]<>0") : QStringLiteral("[求购]<>0");
    const auto add = [&f](const char *piece, const QString &value) {
        f += QString::fromUtf8(piece) + quoted(value);
    };
    if (ui->ComboBox2->currentIndex() > 0)
        add(" and [所处区域]=", ui->ComboBox2->currentText());
    // The number boxes count as set as they stand, blanks included.
    if (!ui->Edit1->text().isEmpty())
        add(" and [建筑面积1]>=", ui->Edit1->text());
    if (!ui->Edit2->text().isEmpty())
        add(" and [建筑面积2]<=", ui->Edit2->text());
    if (ui->ComboBox3->currentIndex() > 0)
        add(" and [房间数量1]>=", ui->ComboBox3->currentText());
    if (ui->ComboBox4->currentIndex() > 0)
        add(" and [房间数量2]<=", ui->ComboBox4->currentText());
    if (!ui->Edit3->text().isEmpty())
        add(rent ? " and [求租价格1]>=" : " and [求购价格1]>=", ui->Edit3->text());
    if (!ui->Edit4->text().isEmpty())
        add(rent ? " and [求租价格2]<=" : " and [求购价格2]<=", ui->Edit4->text());
    // A ticked box adds a clause of its own with its caption as the search word, so two ticks
    // demand both words.
    for (QCheckBox *b : {ui->CheckBox1, ui->CheckBox2, ui->CheckBox3, ui->CheckBox4})
        if (b->isChecked())
            add(" and [基础设施] like ", QLatin1Char('*') + b->text() + QLatin1Char('*'));
    const QString estate = ui::trimBlanks(ui->Edit5->text());
    if (!estate.isEmpty())
        add(" and [物业名称] like ", QLatin1Char('*') + estate + QLatin1Char('*'));
    const QString address = ui::trimBlanks(ui->Edit6->text());
    if (!address.isEmpty())
        add(" and [具体地址] like ", QLatin1Char('*') + address + QLatin1Char('*'));
    return f;
}

void TkhcxForm::BitBtn1Click()
{
    if (OpenMode != cqtCustomerManager && OpenMode != cqtCustomerFollowUps) {
        close();
        return;
    }
    db::Dataset *list = OpenMode == cqtCustomerManager ? tolvanerDMForm->ADODS_khxx : tolvanerDMForm->ADODS_khgjgl;
    // Replaces whatever filter the opener had set; a value that does not fit
    // its column raises when the filter is switched on, the dialog still open.
    list->setFiltered(false);
    // The text changes while filtering is off and takes effect only at the switch below.
    list->setFilter(QueryFilterText());
    list->setFiltered(true);
    if (list->active())
        list->first();

    // An empty result also gives false here, but the test below lets the dialog close in that
    // case.
    const bool shown = OpenMode == cqtCustomerManager ? khglForm->ShowCurrentCustomer()
                                                      : khgjForm->ShowQueriedCustomer();
    // A current customer that can no longer be read keeps the dialog open.
    if (!shown && list->active() && !list->isEmpty())
        return;
    close();
}

void TkhcxForm::BitBtn2Click()
{
    close();
}
