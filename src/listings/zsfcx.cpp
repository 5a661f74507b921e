/*
 * Turns the query dialog's controls into a filter text and applies it to the listing list of the
 * window that opened the dialog. An opener calls PrepareListingQuery, which refills and resets the
 * controls, stores its target in OpenMode and shows the dialog modally. On confirmation,
 * applyToTarget finds the browser for OpenMode, has ListingQueryFilterText build the text from
 * Criteria, and lets the browser show the first remaining listing. The text builder works on a
 * plain struct, so it needs no window.
 */
#include "zsfcx.h"
#include "ui_zsfcx.h"
#include "listingbrowser.h"
#include "app/tolvanerDM.h"
#include "db/dataset.h"
#include "ui/keyroutines.h"
#include "ui/sharedroutines.h"
#include <QStringList>

ui::Instance<TzsfcxForm> zsfcxForm;

namespace {

// Heads the combo boxes and is compared against in restricts, so both must use this one text.
const QString kAny = QString::fromUtf8(ui::kFirstItemAny);

// An empty text counts as no restriction too, so a combo box without a current item adds no
// clause.
bool restricts(const QString &item) { return !item.isEmpty() && item != kAny; }

} // namespace

// Builds the text from left to right. A sale query with district 城东 and areaFrom 80 gives [出售]<>0
// and [所处区域]='城东' and [建筑面积]>='80'.
QString ListingQueryFilterText(const ListingQueryCriteria &c)
{
    // Anything but 出售 is treated as a rental query. This flag also chooses the price column
    // further down.
    const bool sale = c.transaction == QStringLiteral("出售");
    // This clause is present in every query, which is why the later ones can all begin with " and
    // ".
    QString f = sale ? QStringLiteral("[出售]<>0") : QStringLiteral("[出租]<>0");
    // The fixed part goes in as it stands and must come from the code; typed text belongs in
    // value, where quoting keeps an apostrophe from ending the literal.
    const auto add = [&f](const char *fixed, const QString &value) {
        f += QString::fromUtf8(fixed) + listings::QuotedFilterValue(value);
    };
    if (restricts(c.district))
        add(" and [所处区域]=", c.district);
    if (!c.areaFrom.isEmpty())
        add(" and [建筑面积]>=", c.areaFrom);
    if (!c.areaTo.isEmpty())
        add(" and [建筑面积]<=", c.areaTo);
    // The order must match units below, since the unit tells the counts apart within one column: 3
    // rooms and 2 halls become like '*3室*' and like '*2厅*'.
    const QString counts[4] = {c.rooms, c.halls, c.baths, c.balconies};
    const char *units[4] = {"室", "厅", "卫", "阳"};
    for (int i = 0; i < 4; ++i)
        if (restricts(counts[i]))
            add(" and [户型结构] like ", QLatin1Char('*') + counts[i] + QString::fromUtf8(units[i]) + QLatin1Char('*'));
    if (!c.priceFrom.isEmpty())
        add(sale ? " and [出售价格(万元)]>=" : " and [出租价格]>=", c.priceFrom);
    if (!c.priceTo.isEmpty())
        add(sale ? " and [出售价格(万元)]<=" : " and [出租价格]<=", c.priceTo);
    if (restricts(c.category))
        add(" and [物业类别]=", c.category);
    if (!c.totalFloors.isEmpty())
        add(" and [层高]=", c.totalFloors);
    if (!c.floor.isEmpty())
        add(" and [楼层]=", c.floor);
    if (restricts(c.state))
        add(" and [当前状态]=", c.state);
    // A ticked box demands the utility, while an unticked one adds nothing and does not exclude
    // it. Several ticks must all match, as each is its own clause.
    const bool utilities[4] = {c.gas, c.heating, c.cable, c.broadband};
    const char *names[4] = {"*燃气*", "*暖气*", "*有线*", "*宽带*"};
    for (int i = 0; i < 4; ++i)
        if (utilities[i])
            add(" and [基础设施] like ", QString::fromUtf8(names[i]));
    // Trimming comes before the empty test, so a box holding just blanks sets no condition.
    const QString estate = ui::trimBlanks(c.estate);
    if (!estate.isEmpty())
        add(" and [物业名称] like ", QLatin1Char('*') + estate + QLatin1Char('*'));
    const QString address = ui::trimBlanks(c.address);
    if (!address.isEmpty())
        add(" and [具体地址] like ", QLatin1Char('*') + address + QLatin1Char('*'));
    return f;
}

TzsfcxForm::TzsfcxForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TzsfcxForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(574, 316);
    // Areas and prices may have a fraction; the two floor boxes below take whole numbers.
    for (QLineEdit *e : {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4})
        ui::installDecimalKeyFilter(e);
    for (QLineEdit *e : {ui->Edit5, ui->Edit6})
        ui::installDigitKeyFilter(e);
    ui::installEnterAsTab(this);
    setCancelButton(ui->BitBtn2);
    ui::on(ui->BitBtn1, &QPushButton::clicked, this, &TzsfcxForm::BitBtn1Click);
    ui::on(ui->BitBtn2, &QPushButton::clicked, this, &TzsfcxForm::BitBtn2Click);
}

TzsfcxForm::~TzsfcxForm()
{
    delete ui;
}

void TzsfcxForm::FormCreate()
{
    OpenMode = 0;
    ui->ComboBox1->clear();
    ui->ComboBox1->addItems({QStringLiteral("出租"), QStringLiteral("出售")});
    const QStringList counts{kAny,           QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                             QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")};
    // Clearing first keeps a repeated call from doubling the items.
    for (QComboBox *b : {ui->ComboBox3, ui->ComboBox4, ui->ComboBox5, ui->ComboBox6}) {
        b->clear();
        b->addItems(counts);
    }
}

bool TzsfcxForm::PrepareListingQuery(int openMode, const QString &transaction, const QString &caption)
{
    db::Dataset *list = tolvanerDMForm->ADODS_list;
    // The lookup lists are refilled at each opening, so they follow the current lookup data. The
    // reset to index 0 below relies on kAny being the first item.
    ui::FillLookupCombo(list, ui->ComboBox2, QStringLiteral("所处区域"), kAny);
    ui::FillLookupCombo(list, ui->ComboBox7, QStringLiteral("物业类别"), kAny);
    ui::FillLookupCombo(list, ui->ComboBox8, QStringLiteral("房源状态"), kAny);
    // An empty transaction box means the fixed items are not there yet; they must exist before
    // findText searches them.
    if (ui->ComboBox1->count() == 0)
        FormCreate();
    // findText gives -1 for an unknown transaction, which max turns into 0, the rental item.
    ui->ComboBox1->setCurrentIndex(std::max(0, ui->ComboBox1->findText(transaction)));
    for (QComboBox *b : {ui->ComboBox2, ui->ComboBox3, ui->ComboBox4, ui->ComboBox5, ui->ComboBox6,
                         ui->ComboBox7, ui->ComboBox8})
        b->setCurrentIndex(0);
    for (QLineEdit *e : {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5, ui->Edit6, ui->Edit7, ui->Edit8})
        e->clear();
    for (QCheckBox *b : {ui->CheckBox1, ui->CheckBox2, ui->CheckBox3, ui->CheckBox4})
        b->setChecked(false);
    // Must come after the possible FormCreate call, which sets OpenMode back to 0, and before the
    // modal show, during which applyToTarget reads it.
    OpenMode = openMode;
    setWindowTitle(caption);
    ui->ComboBox1->setFocus();
    ShowModal();
    return true;
}

ListingQueryCriteria TzsfcxForm::Criteria() const
{
    ListingQueryCriteria c;
    c.transaction = ui->ComboBox1->currentText();
    c.district = ui->ComboBox2->currentText();
    c.areaFrom = ui->Edit1->text();
    c.areaTo = ui->Edit2->text();
    c.rooms = ui->ComboBox3->currentText();
    c.halls = ui->ComboBox4->currentText();
    c.baths = ui->ComboBox5->currentText();
    c.balconies = ui->ComboBox6->currentText();
    c.priceFrom = ui->Edit3->text();
    c.priceTo = ui->Edit4->text();
    c.category = ui->ComboBox7->currentText();
    c.totalFloors = ui->Edit5->text();
    c.floor = ui->Edit6->text();
    c.state = ui->ComboBox8->currentText();
    c.gas = ui->CheckBox1->isChecked();
    c.heating = ui->CheckBox2->isChecked();
    c.cable = ui->CheckBox3->isChecked();
    c.broadband = ui->CheckBox4->isChecked();
    c.estate = ui->Edit7->text();
    c.address = ui->Edit8->text();
    return c;
}

bool TzsfcxForm::applyToTarget()
{
    // Without a browser for this target there is nothing to filter; true lets the dialog close.
    ListingBrowser *browser = ListingBrowser::forQueryTarget(OpenMode);
    if (!browser)
        return true;
    db::Dataset *ds = browser->list();

    // The old filter is off while the text changes, so the new one takes effect at
    // setFiltered(true).
    ds->setFiltered(false);
    try {
        ds->setFilter(ListingQueryFilterText(Criteria()));
        ds->setFiltered(true);
    } catch (...) {
        // A value the filter cannot convert: the list unfiltered, nothing
        // of the former listing left in view.
        browser->ShowNoListing();
        // Passing the error on also skips the close in BitBtn1Click, so the dialog keeps its
        // criteria.
        throw;
    }
    return browser->ShowFirstListing();
}

void TzsfcxForm::BitBtn1Click()
{
    if (!applyToTarget())
        return;
    close();
}

void TzsfcxForm::BitBtn2Click()
{
    close();
}
