// The record binding: a stored value of each kind shown in its box and
// bound back; the required rows in table order with tab and focus; the
// conversion messages.
#include "common/scriptedseam.h"
#include "ui/dateedit.h"
#include "ui/recordbinding.h"
#include "db/value.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest>

// Checks how ui::RecordBinding moves values between a record and its boxes, and how it refuses bad
// input. Values go in through load, which asks a callback for each column, and come out through
// params, keyed by parameter name; validate works on the boxes of a shown window. The refusal test
// shares the Window fixture, whose starting contents pass, and each row spoils one part of it.
// This declaration lets db::Value stand in a test data column.
Q_DECLARE_METATYPE(db::Value)

namespace {

// Decodes the literal as UTF-8, which the Chinese labels and messages need.
QString s(const char *u) { return QString::fromUtf8(u); }

// A window with a box above two tabs.
struct Window {
    // Declared first because the initialisers below use it as parent, and members are initialised
    // in declaration order. It is also destroyed last and then deletes its child boxes.
    QWidget w;
    QLineEdit *agent = new QLineEdit(&w);
    QTabWidget *tabs = new QTabWidget(&w);
    // Has no parent until addTab in the constructor hands the page to the tab widget.
    QWidget *page1 = new QWidget;
    QWidget *page2 = new QWidget;
    QLineEdit *year = new QLineEdit(page1);
    QCheckBox *rent = new QCheckBox(&w);
    QCheckBox *sale = new QCheckBox(&w);
    QLineEdit *phone = new QLineEdit(page2);
    QLineEdit *mobile = new QLineEdit(page2);
    ui::RecordBinding binding;

    Window()
    {
        auto *lay = new QVBoxLayout(&w);
        lay->addWidget(agent);
        lay->addWidget(tabs);
        lay->addWidget(rent);
        lay->addWidget(sale);
        tabs->addTab(page1, s("房源情况"));
        tabs->addTab(page2, s("保密信息"));
        // Row order is the order of checking. A row with a message is required; the box after the
        // message is an alternative that satisfies it too, and the page after that is the one to
        // show when the box itself lies outside the tabs.
        binding = ui::RecordBinding({
            {agent, "置业顾问", "zygw", ui::Bind::Trimmed, "置业顾问不能为空！"},
            {year, "建成年份", "jcnf", ui::Bind::WholeNumber, "建成年份不能为空！"},
            {rent, "出租", "cz", ui::Bind::Check, "必须选择出租出售类型！", sale, page1},
            {sale, "出售", "cs", ui::Bind::Check},
            {phone, "联系电话", "lxdh", ui::Bind::Trimmed, "联系电话和联系手机不能都为空！", mobile},
            {mobile, "联系手机", "lxsj", ui::Bind::Trimmed},
        });
        // Fills just enough for every required row to pass: the sale tick and the mobile number
        // stay empty, since rent and phone satisfy their pairs alone.
        agent->setText(s("张三"));
        year->setText(s("2005"));
        rent->setChecked(true);
        phone->setText(s("0000-1"));
        // Focus can be checked only in an active window; the test waits for that after
        // construction.
        w.show();
        w.activateWindow();
    }
};

} // namespace

class TestRecordBinding : public QObject {
    Q_OBJECT
private slots:
    void kinds_data();
    void kinds();
    void refusalInTableOrder_data();
    void refusalInTableOrder();
    void conversions_data();
    void conversions();
    void ticksLoadAfterTheirBoxes();
};

// Each row follows one value through a full round: stored, shown in the box after load, and
// returned by params without any edit.
void TestRecordBinding::kinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<db::Value>("stored");
    QTest::addColumn<QString>("shown");  // the box's text after loading
    QTest::addColumn<db::Value>("bound");
    // Passes the enum as an int, so it needs no metatype of its own; the tests cast it back.
    const auto k = [](ui::Bind b) { return int(b); };
    QTest::newRow("text as it stands") << k(ui::Bind::Text) << db::Value(s(" a ")) << s(" a ") << db::Value(s(" a "));
    // Trimming happens when the value is bound, not when it is loaded: the box still shows the
    // blanks and the tab.
    QTest::newRow("trimmed text") << k(ui::Bind::Trimmed) << db::Value(s(" a\t")) << s(" a\t") << db::Value(s("a"));
    QTest::newRow("null text") << k(ui::Bind::Trimmed) << db::Value() << QString() << db::Value(QString());
    // Outer line breaks and blanks go, while the break between the two lines stays.
    QTest::newRow("memo") << k(ui::Bind::Memo) << db::Value(s("\n一\n二 \n")) << s("\n一\n二 \n")
                          << db::Value(s("一\n二"));
    QTest::newRow("whole number") << k(ui::Bind::WholeNumber) << db::Value(qint64(18)) << s("18") << db::Value(18);
    // A null number does not come back as null: the box shows 0, and 0 is bound.
    QTest::newRow("null number") << k(ui::Bind::WholeNumber) << db::Value() << s("0") << db::Value(0);
    QTest::newRow("decimal") << k(ui::Bind::Decimal) << db::Value(85.5) << s("85.5") << db::Value(85.5);
    // A whole decimal is shown without a point or trailing zeros, but is still bound as a double.
    QTest::newRow("decimal whole") << k(ui::Bind::Decimal) << db::Value(1500.0) << s("1500") << db::Value(1500.0);
    QTest::newRow("date") << k(ui::Bind::Date) << db::Value(QDate(2019, 7, 5)) << s("2019-07-05")
                          << db::Value(QDate(2019, 7, 5));
    // A date stored as unpadded text is shown padded and comes back as a QDate, not as text.
    QTest::newRow("date text") << k(ui::Bind::Date) << db::Value(s("2019-7-5")) << s("2019-07-05")
                               << db::Value(QDate(2019, 7, 5));
    // The shown text is empty because kinds() reads no text from a check box; the bound value
    // alone is compared.
    QTest::newRow("check") << k(ui::Bind::Check) << db::Value(true) << QString() << db::Value(true);
    QTest::newRow("pick held") << k(ui::Bind::Pick) << db::Value(s("女")) << s("女") << db::Value(s("女"));
    // The list holds only 男 and 女, so 硕士 selects nothing and an empty text is bound in place of
    // the stored one.
    QTest::newRow("pick not held") << k(ui::Bind::Pick) << db::Value(s("硕士")) << QString() << db::Value(QString());
}

void TestRecordBinding::kinds()
{
    QFETCH(int, kind);
    QFETCH(db::Value, stored);
    QFETCH(QString, shown);
    QFETCH(db::Value, bound);
    const auto b = ui::Bind(kind);
    QWidget window;
    QWidget *box = nullptr;
    switch (b) {
    case ui::Bind::Memo: box = new QPlainTextEdit(&window); break;
    case ui::Bind::Date: box = new ui::TDateEdit(&window); break;
    case ui::Bind::Check: box = new QCheckBox(&window); break;
    case ui::Bind::Pick: {
        auto *c = new QComboBox(&window);
        c->addItems({s("男"), s("女")});
        box = c;
        break;
    }
    // Text, trimmed text, whole numbers and decimals all use a plain line edit.
    default: box = new QLineEdit(&window);
    }
    const ui::RecordBinding binding({{box, "列", "p", b}});
    // Answers only to the column name in the table row. If load asked for another name, the box
    // would get the marker text and the comparisons would fail.
    binding.load([&](const QString &column) {
        return column == s("列") ? stored : db::Value(s("unknown column"));
    });
    QString text;
    if (auto *e = qobject_cast<QLineEdit *>(box))
        text = e->text();
    else if (auto *m = qobject_cast<QPlainTextEdit *>(box))
        text = m->toPlainText();
    else if (auto *d = qobject_cast<ui::TDateEdit *>(box))
        text = d->Text();
    else if (auto *c = qobject_cast<QComboBox *>(box))
        text = c->currentText();
    QCOMPARE(text, shown);
    const auto p = binding.params();
    QCOMPARE(p.size(), 1);
    QVERIFY2(p.value(s("p")) == bound, qPrintable(p.value(s("p")).toString()));
    // A box of another kind is refused when the table is made.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, ui::RecordBinding({{&window, "列", "p", b}}));
}

void TestRecordBinding::refusalInTableOrder_data()
{
    using Setup = std::function<void(Window &)>;
    // The Setup alias is repeated in the test function and must name the same type there, or
    // QFETCH will not accept the column.
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("message");  // empty: passes
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("focus");
    // The test selects tab 1 before validating, so 1 means the tab was left alone and 0 means it
    // was switched.
    QTest::newRow("passes") << Setup([](Window &) {}) << QString() << 1 << QString();
    // Blanks and a tab count as empty. The phone is empty as well, but the agent row comes first
    // in the table, so its message is the one shown.
    QTest::newRow("blanks, above the tabs: tabs unchanged")
        << Setup([](Window &w) { w.agent->setText(s(" \t")); w.phone->clear(); }) << s("置业顾问不能为空！") << 1
        << s("agent");
    QTest::newRow("on a tab: its page") << Setup([](Window &w) { w.year->setText(s(" ")); w.phone->clear(); })
                                        << s("建成年份不能为空！") << 0 << s("year");
    // The rent box is not on a tab page; its row names page1, so tab 0 opens while the focus goes
    // to the box.
    QTest::newRow("outside the tabs: the named page")
        << Setup([](Window &w) { w.rent->setChecked(false); }) << s("必须选择出租出售类型！") << 0 << s("rent");
    // The alternative box satisfies the row, so the unticked rent box is not refused.
    QTest::newRow("the other check box") << Setup([](Window &w) { w.rent->setChecked(false); w.sale->setChecked(true); })
                                         << QString() << 1 << QString();
    QTest::newRow("neither phone") << Setup([](Window &w) { w.phone->setText(s(" ")); }) << s("联系电话和联系手机不能都为空！")
                                   << 1 << s("phone");
    // Number boxes below 0 after the required rows, with the column's name.
    QTest::newRow("a number below 0") << Setup([](Window &w) { w.year->setText(s("-5")); }) << s("建成年份不能小于0！")
                                      << 0 << s("year");
    // The year stands before the phone in the table, yet the phone's message wins: the check for
    // negative numbers runs after all required rows have passed.
    QTest::newRow("required rows first") << Setup([](Window &w) { w.year->setText(s("-5")); w.phone->clear(); })
                                         << s("联系电话和联系手机不能都为空！") << 1 << s("phone");
    QTest::newRow("the mobile alone") << Setup([](Window &w) { w.phone->clear(); w.mobile->setText(s("139")); })
                                      << QString() << 1 << QString();
}

void TestRecordBinding::refusalInTableOrder()
{
    using Setup = std::function<void(Window &)>;
    QFETCH(Setup, setup);
    QFETCH(QString, message);
    QFETCH(int, tab);
    QFETCH(QString, focus);
    ScriptedSeam seam;
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.w));
    // The names let the focus be compared as text; they cover the boxes that a row with a refusal
    // expects to be focused.
    for (auto [box, name] : {std::pair<QWidget *, const char *>{w.agent, "agent"}, {w.year, "year"},
                             {w.rent, "rent"}, {w.phone, "phone"}})
        box->setObjectName(s(name));
    setup(w);
    // Set after the row's setup, so that each row starts validation from the second page.
    w.tabs->setCurrentIndex(1);
    if (!message.isEmpty())
        seam.expectMessage(message, ui::MsgIcon::Error, ui::MsgResult::Ok, s("提示信息"));
    // validate returns true exactly in the rows that expect no message.
    QCOMPARE(w.binding.validate(), message.isEmpty());
    VERIFY_SEAM(seam);
    QCOMPARE(w.tabs->currentIndex(), tab);
    // A row that passes names no box, because no focus change is expected there.
    if (!focus.isEmpty())
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
}

void TestRecordBinding::conversions_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // Made only of digits and points, so every character suits a decimal, but the whole is no
    // number.
    QTest::newRow("two points") << int(ui::Bind::Decimal) << s("1.2.") << s("'1.2.'不是有效的浮点数");
    // The largest 32-bit signed integer is 2147483647; this is one more.
    QTest::newRow("beyond 32 bits") << int(ui::Bind::WholeNumber) << s("2147483648") << s("'2147483648'不是有效的整数");
    QTest::newRow("pasted letter") << int(ui::Bind::WholeNumber) << s("12a") << s("'12a'不是有效的整数");
    // An empty date box is an error when bound, although a null stored date loads without one, as
    // the last test shows.
    QTest::newRow("empty date") << int(ui::Bind::Date) << QString() << s("''不是有效的日期");
    // 2023 is not a leap year, so February ends on the 28th.
    QTest::newRow("no such day") << int(ui::Bind::Date) << s("2023-02-29") << s("'2023-02-29'不是有效的日期");
}

void TestRecordBinding::conversions()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QWidget window;
    QWidget *box;
    // The assignment inside the cast keeps the box as a QWidget for the table row, while setText
    // is called on its real type.
    if (ui::Bind(kind) == ui::Bind::Date)
        static_cast<ui::TDateEdit *>(box = new ui::TDateEdit(&window))->setText(text);
    else
        static_cast<QLineEdit *>(box = new QLineEdit(&window))->setText(text);
    // The column name can be null here: these messages quote the text in the box, and load is not
    // called.
    const ui::RecordBinding binding({{box, nullptr, "p", ui::Bind(kind)}});
    QString error;
    // If params does not throw, error stays empty and the comparison below fails.
    try {
        binding.params();
    } catch (const db::Error &e) {
        error = e.message();
    }
    QCOMPARE(error, message);
    // A stored date text that is no date says the same when it is loaded.
    if (ui::Bind(kind) == ui::Bind::Date && !text.isEmpty())
        QVERIFY_THROWS_EXCEPTION(db::Error, ui::storedDate(db::Value(text)));
}

// A tick's handler sees the loaded boxes, whatever the table's order.
void TestRecordBinding::ticksLoadAfterTheirBoxes()
{
    QWidget window;
    auto *rent = new QCheckBox(&window);
    auto *price = new QLineEdit(&window);
    // Ticked beforehand so that loading false is a change; toggled is not emitted when the state
    // stays the same.
    rent->setChecked(true);
    connect(rent, &QCheckBox::toggled, price, [=](bool on) {
        if (!on)
            price->setText(s("0"));
    });
    // The tick stands before the price on purpose. Loaded in table order, the handler would write
    // 0 first and the stored 1500 would then replace it; with ticks last, 1500 is loaded and the
    // handler turns it into 0.
    const ui::RecordBinding binding({{rent, "出租", "cz", ui::Bind::Check}, {price, "出租价格", "czjg", ui::Bind::Decimal}});
    binding.load([](const QString &column) {
        return column == s("出租") ? db::Value(false) : db::Value(1500.0);
    });
    QCOMPARE(price->text(), s("0"));
    // A null or blank stored date gives a null QDate without an error; only other text that is no
    // date throws, as conversions() checks.
    QCOMPARE(ui::storedDate(db::Value()), QDate());
    QCOMPARE(ui::storedDate(db::Value(s(" "))), QDate());
}

QTEST_MAIN(TestRecordBinding)
#include "tst_recordbinding.moc"
