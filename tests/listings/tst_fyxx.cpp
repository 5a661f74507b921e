// The listing window: preparation, validation order, the save with its
// composite texts, numbering and transaction, loading, the rent and sale
// boxes, and the photo slots.
#include "listingsfixture.h"
#include "common/latin.h"
#include "common/programfolder.h"
#include "common/scriptedseam.h"
#include "common/useractions.h"
#include "listings/fyxx.h"
#include "listings/homepage.h"
#include "listings/photo.h"
#include "listings/picturefiles.h"
#include "app/main.h"
#include "db/dataset.h"
#include <QBuffer>
#include <QCheckBox>
#include <QImageReader>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace listingstest;

namespace {

// Decodes the literal as UTF-8, so the Chinese titles, messages and column names come out right
// whatever the system's own code page is.
QString s(const char *u) { return QString::fromUtf8(u); }
// The listing window's controls by name.
template <typename T = QLineEdit>
T *fy(const char *name) { return control<T>(fyxxForm, name); }
// fy is called without a type here, so its default template argument applies and the control is
// looked up as a QLineEdit.
QLineEdit *box(const char *name) { return fy(name); }
QCheckBox *check(const char *name) { return fy<QCheckBox>(name); }
QTabWidget *tabs() { return fy<QTabWidget>("PageControl1"); }

// A new listing that passes validation.
void fillValid()
{
    // Relies on PrepareNewListing for the rest, such as the building year. One phone is enough, so
    // the mobile in Edit21 stays empty, and ticking rent alone satisfies the rent-or-sale check.
    // Tests break single fields from this state.
    box("Edit2")->setText(s("张三"));
    check("CheckBox1")->setChecked(true);
    box("Edit19")->setText(s("李四"));
    box("Edit20")->setText(s("0000-1234"));
    box("Edit22")->setText(s("3号楼501"));
}

// Runs body while the listing window is shown by the opener.
void whileShown(ScriptedSeam &seam, const std::function<void()> &opener, const std::function<void()> &body)
{
    // The expectation has to be queued before opener runs, because the opener does not return
    // until the modal window is gone. body is a separate void function since QVERIFY and QCOMPARE
    // leave with a bare return, which a handler returning a dialog result could not compile. A
    // failed check therefore ends body alone, and the handler still closes the window.
    seam.expectModal(s("fyxxForm"), [body](QDialog *) {
        body();
        return QDialog::Rejected;
    });
    opener();
}

// Reads one column of the listing with the given number. The column name is put into the SQL text
// because identifiers cannot be bound, and the brackets allow names such as 楼层/层高 or 出售价格(万元). The
// number itself is bound. A listing that does not exist gives a null value, which the day change
// test uses to prove absence.
QVariant col(const QString &no, const char *column)
{
    return scalar(QStringLiteral("select [%1] from [房源信息] where [房源编号]=:n").arg(s(column)),
                  {{s("n"), no}});
}

// Counts the whole table, so a test must add in the rows it inserted itself.
int listingCount() { return scalar(s("select count(*) from [房源信息]")).toInt(); }

// The change notices a spy saw, as "change entity key".
QStringList notices(const QSignalSpy &spy)
{
    // Enums are written as their integer values, in the same layout that notice() builds.
    // Comparing the whole list with a one-element list also proves that no second notice was sent.
    QStringList out;
    for (const QList<QVariant> &args : spy)
        out << QStringLiteral("%1 %2 %3")
                   .arg(int(args[0].value<db::Change>()))
                   .arg(int(args[1].value<db::Entity>()))
                   .arg(args[2].toString());
    return out;
}

// Builds one expected entry for notices() with the entity set to Listing. Both format strings must
// stay alike, or the comparisons fail without any change in the window.
QString notice(db::Change c, const char *key)
{
    return QStringLiteral("%1 %2 %3").arg(int(c)).arg(int(db::Entity::Listing)).arg(s(key));
}

// Sets the program's clock, on which the listing number, the registration date and the month
// depend. With the default time, setToday(2025, 3, 7) means 10:00 that day, well away from
// midnight.
void setToday(int y, int m, int d, int hh = 10, int mm = 0)
{
    db::Clock::setNow(QDateTime(QDate(y, m, d), QTime(hh, mm)));
}

} // namespace

// QtTest runs init and cleanup around each test function and around each row of a data-driven one,
// so every case starts with its own seam and program folder, and rows inserted by one case are not
// seen by the next.
class TestListingWindow : public QObject {
    Q_OBJECT
    ScriptedSeam *seam = nullptr;
    ProgramFolder *program = nullptr;

private slots:
    // The clock is set first so that the program already starts on the chosen day, and the seam
    // exists before start() so that it is in place for anything shown during the start. Tests that
    // need another day call setToday again.
    void init()
    {
        setToday(2025, 3, 7);
        seam = new ScriptedSeam;
        program = new ProgramFolder;
        QVERIFY(program->start());
    }
    // Takes things down in the reverse order of init: the program goes while the seam still
    // exists, and the chosen day is dropped last.
    void cleanup()
    {
        delete program;
        delete seam;
        program = nullptr;
        seam = nullptr;
        db::Clock::setNow(QDateTime());
    }

    void newListingDefaults();
    // QtTest finds the rows of a test by name: the slot with the _data suffix runs before its
    // partner and is not a test itself. Renaming one of the two means renaming the other.
    void validationOrder_data();
    void validationOrder();
    void saveWritesCompositeTexts();
    void numberingAtSave();
    void dayChangeBetweenOpeningAndSaving();
    void editKeepsNumberDateAndMonthAndCopiesFlags();
    void failedFollowUpUpdateWritesNothing();
    void failedRefreshNeverInsertsTwice();
    void loadSplitsTheLayout();
    void rentAndSaleBoxes();
    void escKeepsTheWindow();
    void photoSlots();
    void damagedPhotoGivesTheErrorBox();
    void pictureReadSentences_data();
    void pictureReadSentences();
    void photoThatCannotBeShownSaysWhyInChinese_data();
    void photoThatCannotBeShownSaysWhyInChinese();
};

void TestListingWindow::newListingDefaults()
{
    // The day already has number 0007, so the window must propose 0008: the highest number of the
    // day plus one, not the count of listings plus one.
    insertRow(s("房源信息"), listing(s("FC202503070007")));
    whileShown(*seam, [] { QVERIFY(PrepareNewListing(lfoListingManager)); }, [] {
        QVERIFY(fyxxForm->AddMode);
        QCOMPARE(fyxxForm->OpenMode, int(lfoListingManager));
        QCOMPARE(box("Edit1")->text(), s("FC202503070008"));
        // The building year starts as the year of the set clock, here 2025.
        QCOMPARE(box("Edit5")->text(), s("2025"));
        // Counts, sizes and prices start as a written 0, while the free text boxes checked below
        // start empty.
        for (const char *n : {"Edit6", "Edit7", "Edit8", "Edit9", "Edit10", "Edit11", "Edit12", "Edit15", "Edit17"})
            QCOMPARE(box(n)->text(), s("0"));
        QCOMPARE(box("Edit16")->text(), s("出租不包括水电费用"));
        QCOMPARE(box("Edit18")->text(), s("净价，买方负责税费"));
        for (const char *n : {"Edit2", "Edit3", "Edit4", "Edit13", "Edit14", "Edit19", "Edit23", "Edit27"})
            QVERIFY(box(n)->text().isEmpty());
        QVERIFY(!check("CheckBox1")->isChecked());
        QVERIFY(!check("CheckBox2")->isChecked());
        // Price and terms boxes hold their defaults but are disabled, because neither the rent nor
        // the sale box is ticked yet.
        for (const char *n : {"Edit15", "Edit16", "Edit17", "Edit18"})
            QVERIFY(!box(n)->isEnabled());
        auto *source = fy<QComboBox>("ComboBox1");
        QCOMPARE(source->currentText(), s("上门登记"));
        QCOMPARE(source->count(), 6);
        QCOMPARE(fy<QComboBox>("ComboBox7")->currentText(), s("多层"));
        QCOMPARE(tabs()->currentIndex(), 0);
        QVERIFY(fyxxForm->PhotoFile.isEmpty());
    });
    VERIFY_SEAM(*seam);
}

void TestListingWindow::validationOrder_data()
{
    using Setup = std::function<void()>;
    // setup damages a valid form, startTab is the page open when 保存 is clicked, and tab and focus
    // say where the window must take the user. Except in the agent row, startTab differs from tab,
    // so the window has to change the page itself.
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<int>("startTab");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("focus");
    // Each row also breaks a later test: the earlier one is reported.
    QTest::newRow("agent of blanks") << Setup([] {
        // Blanks count as empty. The owner is emptied as well, and the agent must be the one
        // reported.
        box("Edit2")->setText(s("  "));
        box("Edit19")->clear();
    }) << 2 << s("置业顾问不能为空！") << 2 << s("Edit2");
    QTest::newRow("year of blanks") << Setup([] {
        box("Edit5")->setText(s(" "));
        // Unticking rent leaves neither type chosen, since sale is off in a new listing. The year
        // is still reported first.
        check("CheckBox1")->setChecked(false);
    }) << 1 << s("建成年份不能为空！") << 0 << s("Edit5");
    QTest::newRow("neither rent nor sale") << Setup([] {
        check("CheckBox1")->setChecked(false);
        box("Edit22")->clear();
    }) << 2 << s("必须选择出租出售类型！") << 0 << s("CheckBox1");
    QTest::newRow("owner") << Setup([] {
        box("Edit19")->setText(s(" "));
        box("Edit20")->clear();
    }) << 0 << s("业主姓名不能为空！") << 1 << s("Edit19");
    QTest::newRow("both phones") << Setup([] {
        // Edit21 is already empty, so blanks in Edit20 leave no phone at all. The missing location
        // must wait its turn.
        box("Edit20")->setText(s("  "));
        box("Edit22")->clear();
    }) << 0 << s("联系电话和联系手机不能都为空！") << 1 << s("Edit20");
    // Last in the order, so there is no later field to break along with it.
    QTest::newRow("location") << Setup([] { box("Edit22")->clear(); })
                              << 2 << s("具体位置不能为空！") << 1 << s("Edit22");
}

void TestListingWindow::validationOrder()
{
    using Setup = std::function<void()>;
    QFETCH(Setup, setup);
    QFETCH(int, startTab);
    QFETCH(QString, message);
    QFETCH(int, tab);
    QFETCH(QString, focus);
    // The lambda captures the fetched row by reference, which is fine because whileShown returns
    // before these locals go out of scope.
    whileShown(*seam, [] { PrepareNewListing(lfoMainWindow); }, [&] {
        fillValid();
        setup();
        tabs()->setCurrentIndex(startTab);
        // Queued before the click, since the message box is answered while click() is still
        // running.
        seam->expectMessage(message, ui::MsgIcon::Error, ui::MsgResult::Ok, s("提示信息"));
        fy<QPushButton>("BitBtn1")->click();
        QCOMPARE(tabs()->currentIndex(), tab);
        // Asks the window for its focus widget instead of the application, so the result does not
        // depend on the window being the active one on the desktop.
        QCOMPARE(fyxxForm->focusWidget()->objectName(), focus);
        // A refused save leaves the window open and still in AddMode, so that the user can correct
        // the field and save again. The count below confirms that no row was written.
        QVERIFY(fyxxForm->isVisible());
        QVERIFY(fyxxForm->AddMode);
    });
    QCOMPARE(listingCount(), 0);
    VERIFY_SEAM(*seam);
}

void TestListingWindow::saveWritesCompositeTexts()
{
    // Gives the new listing one customer to match, which the count of 1 in ADODS_tmpfypp at the
    // end relies on.
    insertRow(s("客户信息"), customer(s("KH202503010001")));
    // The spy starts after the customer was inserted and before the window opens, so it records
    // what the save announces.
    QSignalSpy spy(tolvanerDMForm->mainADOC->notices(), &db::ChangeNotices::changed);
    whileShown(*seam, [] { PrepareNewListing(lfoMainWindow); }, [] {
        fillValid();
        box("Edit20")->clear();  // the mobile alone passes
        box("Edit21")->setText(s("13900000000"));
        // The surrounding blanks must be gone in the stored name, as must the line break at the
        // end of Memo1 below.
        box("Edit3")->setText(s("  阳光花园 "));
        box("Edit6")->setText(s("2"));
        box("Edit7")->setText(s("1"));
        box("Edit8")->setText(s("1"));
        box("Edit9")->clear();  // an emptied count is stored as 0
        box("Edit10")->setText(s("85.5"));
        box("Edit5")->setText(s("2005"));
        // Edit11 is the total height and Edit12 the floor. The composite text puts the floor
        // first, so 18 and 3 become "3/18".
        box("Edit11")->setText(s("18"));
        box("Edit12")->setText(s("3"));
        box("Edit15")->setText(s("1500"));
        check("CheckBox2")->setChecked(true);
        box("Edit17")->setText(s("80.5"));
        box("Edit13")->setText(s("燃气;宽带;"));
        fy<QPlainTextEdit>("Memo1")->setPlainText(s("南北通透\n"));
        fy<QPushButton>("BitBtn1")->click();
        // A successful save closes the window by itself and clears AddMode.
        QVERIFY(!fyxxForm->isVisible());
        QVERIFY(!fyxxForm->AddMode);
    });
    const QString no = s("FC202503070001");
    QCOMPARE(notices(spy), QStringList{notice(db::Change::Added, "FC202503070001")});
    QCOMPARE(col(no, "登记日期").toString(), s("2025-03-07"));
    QCOMPARE(col(no, "登记月份").toString(), s("2025-03"));
    // Joined from Edit6 to Edit9: 2, 1, 1 and the emptied box, which counts as 0, give 2室1厅1卫0阳.
    // The room count is stored as a number of its own too, as are floor and height.
    QCOMPARE(col(no, "户型结构").toString(), s("2室1厅1卫0阳"));
    QCOMPARE(col(no, "房间数量").toInt(), 2);
    QCOMPARE(col(no, "楼层/层高").toString(), s("3/18"));
    QCOMPARE(col(no, "楼层").toInt(), 3);
    QCOMPARE(col(no, "层高").toInt(), 18);
    QCOMPARE(col(no, "建筑面积").toDouble(), 85.5);
    QCOMPARE(col(no, "出售价格(万元)").toDouble(), 80.5);
    // The status follows from the two check boxes: rent comes from fillValid and sale was ticked
    // above, so the combined 租售 is stored.
    QCOMPARE(col(no, "租售状态").toString(), s("租售"));
    QCOMPARE(col(no, "物业名称").toString(), s("阳光花园"));
    QCOMPARE(col(no, "房源信息").toString(), s("南北通透"));
    QCOMPARE(col(no, "基础设施").toString(), s("燃气;宽带;"));
    QCOMPARE(col(no, "当前状态").toString(), s("正常状态"));
    QCOMPARE(col(no, "置业顾问").toString(), s("张三"));
    // Empty boxes are stored as empty texts, never null.
    QCOMPARE(scalar(s("select count(*) from [房源信息] where [照片1]='' and [联系电话]='' and [配套设施]=''"))
                 .toInt(), 1);
    // The home page shows the new listing first, with its matches.
    THomePage *home = mainForm->homePage;
    // Reads the current row of the home page's dataset, so the new listing must be the selected
    // one and not merely present in the list.
    QCOMPARE(tolvanerDMForm->ADODS_mainfyxx->fieldByName(s("房源编号")).asString(), no);
    QVERIFY(control<QPlainTextEdit>(home, "Memo1")->toPlainText().startsWith(s("此房出租：出租价格：1500元/月：出租不包括水电费用\n"
                                                     "此房出售：出售价格：80.5万元：")));
    QCOMPARE(tolvanerDMForm->ADODS_tmpfypp->recordCount(), 1);
    VERIFY_SEAM(*seam);
}

void TestListingWindow::numberingAtSave()
{
    // The highest listing is 0002 but a follow-up carries 0003, so the next number must be 0004.
    // Numbers used in follow-ups count as taken; otherwise a new listing would inherit the
    // follow-ups of a deleted one.
    insertRow(s("房源信息"), listing(s("FC202503070002")));
    // A deleted listing 0003 left a follow-up behind.
    insertRow(s("房源跟进"), {{s("房源编号"), s("FC202503070003")}, {s("出租"), false}, {s("出售"), false}});
    whileShown(*seam, [] { PrepareNewListing(lfoMainWindow); }, [] {
        QCOMPARE(box("Edit1")->text(), s("FC202503070004"));
        // Another listing is registered meanwhile under the shown number.
        insertRow(s("房源信息"), listing(s("FC202503070004")));
        // The number in Edit1 was a proposal. With 0004 now taken, the save has to work out the
        // number again and arrive at 0005.
        fillValid();
        fy<QPushButton>("BitBtn1")->click();
    });
    QCOMPARE(col(s("FC202503070005"), "登记日期").toString(), s("2025-03-07"));
    // 0002, the intruding 0004 and the new 0005: the listing registered in between was not
    // overwritten.
    QCOMPARE(listingCount(), 3);
    // The follow-up of the deleted listing did not get the new listing's flags.
    QCOMPARE(scalar(s("select [出租] from [房源跟进] where [房源编号]='FC202503070003'")).toInt(), 0);
    VERIFY_SEAM(*seam);
}

void TestListingWindow::dayChangeBetweenOpeningAndSaving()
{
    // One minute before midnight at the end of a month, so number, date and month all have to
    // change together. Both days already hold a 0001, which makes 0002 the next number on either
    // side.
    setToday(2025, 3, 31, 23, 59);
    insertRow(s("房源信息"), listing(s("FC202503310001")));
    insertRow(s("房源信息"), listing(s("FC202504010001")));
    whileShown(*seam, [] { PrepareNewListing(lfoMainWindow); }, [] {
        QCOMPARE(box("Edit1")->text(), s("FC202503310002"));
        fillValid();
        // Midnight passes while the window is open. The save must take the day from the clock
        // again instead of using the one it opened with.
        setToday(2025, 4, 1, 0, 1);
        fy<QPushButton>("BitBtn1")->click();
    });
    QCOMPARE(col(s("FC202504010002"), "登记日期").toString(), s("2025-04-01"));
    QCOMPARE(col(s("FC202504010002"), "登记月份").toString(), s("2025-04"));
    // No row exists under the number that was shown at opening.
    QVERIFY(col(s("FC202503310002"), "登记日期").isNull());
    VERIFY_SEAM(*seam);
}

void TestListingWindow::editKeepsNumberDateAndMonthAndCopiesFlags()
{
    insertRow(s("房源信息"), listing(s("FC202501010001")));
    insertRow(s("房源信息"), listing(s("FC202501020001")));
    // Two follow-ups for the listing to be edited and one for another listing, all rent without
    // sale. The first two must both receive the new flags and the third must stay as it is.
    for (const char *no : {"FC202501010001", "FC202501010001", "FC202501020001"})
        insertRow(s("房源跟进"), {{s("房源编号"), s(no)}, {s("出租"), true}, {s("出售"), false}});
    // The rows were inserted straight into the database, so the home page's dataset has to be read
    // again before it can be searched.
    mainForm->homePage->RefreshHomePage();
    db::Dataset *grid = tolvanerDMForm->ADODS_mainfyxx;
    // LoadListingIntoForm is given a dataset and no number, so the dataset must stand on the
    // wanted row first.
    QVERIFY(grid->locate(s("房源编号"), s("FC202501010001")));
    QSignalSpy spy(tolvanerDMForm->mainADOC->notices(), &db::ChangeNotices::changed);
    whileShown(*seam, [&] { QVERIFY(LoadListingIntoForm(grid, lfoListingManager)); }, [] {
        QVERIFY(!fyxxForm->AddMode);
        QVERIFY(fy<QPushButton>("BitBtn1")->isVisible());
        QVERIFY(tabs()->isTabVisible(1));
        box("Edit2")->setText(s("王五"));
        check("CheckBox2")->setChecked(true);
        box("Edit17")->setText(s("95"));
        fy<QPushButton>("BitBtn1")->click();
        QVERIFY(!fyxxForm->isVisible());
    });
    const QString no = s("FC202501010001");
    QCOMPARE(notices(spy), QStringList{notice(db::Change::Modified, "FC202501010001")});
    // The clock says 7 March, yet the registration date and month stay in January: an edit does
    // not register the listing anew.
    QCOMPARE(col(no, "登记日期").toString(), s("2025-01-01"));
    QCOMPARE(col(no, "登记月份").toString(), s("2025-01"));
    QCOMPARE(col(no, "置业顾问").toString(), s("王五"));
    QCOMPARE(col(no, "租售状态").toString(), s("租售"));
    QCOMPARE(col(no, "出售价格(万元)").toDouble(), 95.0);
    QCOMPARE(listingCount(), 2);
    // Both follow-ups had 出售 false before, so a count of 2 shows that the sale flag reached each
    // of them.
    QCOMPARE(scalar(s("select count(*) from [房源跟进] where [房源编号]='FC202501010001' and [出租]<>0 and [出售]<>0"))
                 .toInt(), 2);
    QCOMPARE(scalar(s("select count(*) from [房源跟进] where [房源编号]='FC202501020001' and [出售]=0")).toInt(), 1);
    VERIFY_SEAM(*seam);
}

void TestListingWindow::failedFollowUpUpdateWritesNothing()
{
    insertRow(s("房源信息"), listing(s("FC202501010001")));
    mainForm->homePage->RefreshHomePage();
    // Without its table the follow-up update must fail, while the update of the listing itself
    // could succeed. That is the half-done state the transaction has to prevent.
    program->exec(s("drop table [房源跟进]"));
    // The error the follow-up update runs into.
    QString error;
    // Runs a follow-up update against the missing table to obtain the database's own message.
    // expectErrorBox can then compare the exact text without the test spelling out the wording.
    try {
        db::Dataset *q = tolvanerDMForm->ADOQ_change;
        q->setCommandText(s("update [房源跟进] set [出租]=:cz,[出售]=:cs where [房源编号]=:fybh"));
        q->setParam(s("cz"), true);
        q->setParam(s("cs"), true);
        q->setParam(s("fybh"), s("FC202501010001"));
        q->execSql();
    } catch (const db::Error &e) {
        error = e.message();
    }
    QVERIFY(!error.isEmpty());
    whileShown(*seam, [] { LoadListingIntoForm(tolvanerDMForm->ADODS_mainfyxx, lfoListingManager); }, [&] {
        box("Edit2")->setText(s("王五"));
        seam->expectErrorBox(error);
        // The handler is called directly inside ui::guarded instead of through a click, because an
        // exception must not unwind through Qt's signal and event code.
        ui::guarded([] { fyxxForm->BitBtn1Click(); });
        QVERIFY(fyxxForm->isVisible());
    });
    // The listing's update was rolled back with it.
    QCOMPARE(col(s("FC202501010001"), "置业顾问").toString(), s("张三"));
    VERIFY_SEAM(*seam);
}

// A refresh that fails after the row is written leaves a stored listing in
// the window: the next 保存 updates it.
void TestListingWindow::failedRefreshNeverInsertsTwice()
{
    // Renaming the table makes the home page refresh fail but keeps it at hand, so the same test
    // can restore it and save again.
    program->exec(s("alter table [临时房源匹配] rename to [别处]"));
    QString error;
    try {
        // Fails on purpose to learn the message that the save is expected to show later.
        mainForm->homePage->RefreshHomePage();
    } catch (const db::Error &e) {
        error = e.message();
    }
    QVERIFY(!error.isEmpty());
    whileShown(*seam, [] { PrepareNewListing(lfoMainWindow); }, [&] {
        fillValid();
        seam->expectErrorBox(error);
        ui::guarded([] { fyxxForm->BitBtn1Click(); });
        // The row is already stored when the refresh fails, so the window must have left AddMode
        // and show the final number. If AddMode stayed set, the next click would insert the same
        // listing a second time.
        QVERIFY(!fyxxForm->AddMode);
        QCOMPARE(box("Edit1")->text(), s("FC202503070001"));
        QCOMPARE(listingCount(), 1);
        program->exec(s("alter table [别处] rename to [临时房源匹配]"));
        box("Edit2")->setText(s("王五"));
        // With the table back, the second save runs to its end and changes the agent of the stored
        // row. The count stays at 1.
        press(fyxxForm, "BitBtn1");
    });
    QCOMPARE(listingCount(), 1);
    QCOMPARE(col(s("FC202503070001"), "置业顾问").toString(), s("王五"));
    VERIFY_SEAM(*seam);
}

void TestListingWindow::loadSplitsTheLayout()
{
    // 12室 has two digits on purpose: splitting by fixed character positions would put 1 into Edit6
    // instead of 12.
    insertRow(s("房源信息"), listing(s("FC202501010001"),
                                 {{s("户型结构"), s("12室3厅2卫2阳")}, {s("建筑面积"), 85.5}, {s("出租价格"), 1500.0},
                                  {s("房型"), s("不再有的类型")}, {s("层高"), 18}, {s("楼层"), 3},
                                  {s("照片2"), s("/nowhere/photo.jpg")}}));
    mainForm->homePage->RefreshHomePage();
    whileShown(*seam, [] { LoadListingIntoForm(tolvanerDMForm->ADODS_mainfyxx, lfoViewOnly); }, [] {
        QCOMPARE(box("Edit6")->text(), s("12"));
        QCOMPARE(box("Edit7")->text(), s("3"));
        QCOMPARE(box("Edit8")->text(), s("2"));
        QCOMPARE(box("Edit9")->text(), s("2"));
        QCOMPARE(box("Edit10")->text(), s("85.5"));
        // The stored 1500.0 is shown without decimals, while 85.5 keeps its fraction.
        QCOMPARE(box("Edit15")->text(), s("1500"));
        QCOMPARE(box("Edit11")->text(), s("18"));
        QCOMPARE(box("Edit12")->text(), s("3"));
        QCOMPARE(box("Edit24")->text(), s("/nowhere/photo.jpg"));
        // A type the list no longer holds is kept and shown.
        QCOMPARE(fy<QComboBox>("ComboBox7")->currentText(), s("不再有的类型"));
        QCOMPARE(fy<QComboBox>("ComboBox6")->currentText(), s("东城区"));
        // The boxes follow the loaded flags: this listing is for rent and not for sale, so the
        // rent price is enabled and the sale price is not.
        QVERIFY(box("Edit15")->isEnabled());
        QVERIFY(!box("Edit17")->isEnabled());
        // The path of the missing photo is kept in Edit24, but nothing is drawn and no message is
        // expected while loading.
        QVERIFY(!fy<TPhotoImage>("Image1")->hasPicture());
        // lfoViewOnly hides the save button, which the edit test finds visible under
        // lfoListingManager.
        QVERIFY(!fy<QPushButton>("BitBtn1")->isVisible());
    });
    VERIFY_SEAM(*seam);
}

void TestListingWindow::rentAndSaleBoxes()
{
    whileShown(*seam, [] { PrepareNewListing(lfoMainWindow); }, [] {
        check("CheckBox1")->setChecked(true);
        QVERIFY(box("Edit15")->isEnabled());
        QVERIFY(box("Edit16")->isEnabled());
        box("Edit15")->setText(s("1500"));
        box("Edit16")->setText(s("押一付三"));
        check("CheckBox1")->setChecked(false);
        // Unticking rent sets the price back to 0, so a listing not for rent carries no rent
        // price. The terms text is kept and becomes usable again once rent is ticked.
        QCOMPARE(box("Edit15")->text(), s("0"));
        QCOMPARE(box("Edit16")->text(), s("押一付三"));
        QVERIFY(!box("Edit15")->isEnabled());
        QVERIFY(!box("Edit16")->isEnabled());
        check("CheckBox2")->setChecked(true);
        QVERIFY(box("Edit17")->isEnabled());
        // Ticking sale enables the sale boxes without touching the rent boxes.
        QVERIFY(!box("Edit15")->isEnabled());
    });
    VERIFY_SEAM(*seam);
}

// Esc is no cancel key here: a half-filled listing stays.
void TestListingWindow::escKeepsTheWindow()
{
    whileShown(*seam, [] { PrepareNewListing(lfoMainWindow); }, [] {
        box("Edit3")->setText(s("阳光花园"));
        box("Edit3")->setFocus();
        // A line edit does not consume Esc, so the key travels on to the dialog, and a plain
        // QDialog would close on it. The window has to stop that itself.
        QTest::keyClick(box("Edit3"), Qt::Key_Escape);
        QVERIFY(fyxxForm->isVisible());
        QCOMPARE(box("Edit3")->text(), s("阳光花园"));
    });
    VERIFY_SEAM(*seam);
}

void TestListingWindow::photoSlots()
{
    QTemporaryDir dir;
    // The Chinese file name also checks that paths outside ASCII survive choosing, loading and
    // showing.
    const QString jpeg = dir.filePath(s("房子.jpg"));
    const QString bmp = dir.filePath(s("plan.bmp"));
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QVERIFY(picture.save(jpeg, "JPEG"));
    QVERIFY(picture.save(bmp, "BMP"));
    auto *image = fy<TPhotoImage>("Image1");
    whileShown(*seam, [] { PrepareNewListing(lfoMainWindow); }, [&] {
        // The photo slots' page.
        for (int i = 0; i < tabs()->count(); ++i)
            if (tabs()->widget(i)->isAncestorOf(fy<QWidget>("SpeedButton4")))
                tabs()->setCurrentIndex(i);
        // Preview with an empty path and a double click on an empty image each have a message of
        // their own.
        seam->expectMessage(s("请选择图片路径！"), ui::MsgIcon::Exclamation);
        press(fyxxForm, "SpeedButton5");
        seam->expectMessage(s("该房产图片不存在！"), ui::MsgIcon::Exclamation);
        QTest::mouseDClick(image, Qt::LeftButton);
        // 浏览 cancelled changes nothing.
        seam->answerOpenFile(QString());
        press(fyxxForm, "SpeedButton4");
        QVERIFY(box("Edit23")->text().isEmpty());
        seam->answerOpenFile(jpeg);
        press(fyxxForm, "SpeedButton4");
        QCOMPARE(box("Edit23")->text(), jpeg);
        // 浏览 does three things at once: it fills the slot's path box, sets PhotoFile and shows the
        // picture.
        QCOMPARE(fyxxForm->PhotoFile, jpeg);
        QVERIFY(image->hasPicture());
        seam->answerOpenFile(bmp);
        press(fyxxForm, "SpeedButton6");
        QCOMPARE(fyxxForm->PhotoFile, bmp);
        QCOMPARE(image->picture().size(), QSize(64, 48));
        // The enlarged view is sized to the picture.
        seam->expectModal(s("photoForm"), [](QDialog *w) {
            // QCOMPARE leaves with a bare return, which is not allowed in a lambda that returns a
            // dialog result. The inner lambda takes that return, so the outer one still closes the
            // view.
            [&] {
                QCOMPARE(w->size(), QSize(64, 48));
                QVERIFY(control<TPhotoImage>(w, "Image1")->hasPicture());
            }();
            return QDialog::Rejected;
        });
        QTest::mouseDClick(image, Qt::LeftButton);
        // Clearing another slot leaves the preview; clearing its own empties it.
        press(fyxxForm, "SpeedButton14");
        QVERIFY(box("Edit23")->text().isEmpty());
        QVERIFY(image->hasPicture());
        press(fyxxForm, "SpeedButton7");
        // A path typed by hand may name a file that does not exist. The message differs from the
        // one for an empty slot.
        box("Edit25")->setText(dir.filePath(s("gone.jpg")));
        seam->expectMessage(s("图片路径不存在！"), ui::MsgIcon::Exclamation);
        press(fyxxForm, "SpeedButton9");
        press(fyxxForm, "SpeedButton15");
        QVERIFY(!image->hasPicture());
        QVERIFY(fyxxForm->PhotoFile.isEmpty());
        // Clearing a slot forgets the path and leaves the user's file on disk.
        QVERIFY(QFile::exists(bmp));
        // Every slot's 浏览, 预览 and 清除.
        const char *const photoButtons[5][3] = {{"SpeedButton4", "SpeedButton5", "SpeedButton14"},
                                                {"SpeedButton6", "SpeedButton7", "SpeedButton15"},
                                                {"SpeedButton8", "SpeedButton9", "SpeedButton16"},
                                                {"SpeedButton10", "SpeedButton11", "SpeedButton17"},
                                                {"SpeedButton12", "SpeedButton13", "SpeedButton18"}};
        for (int i = 0; i < 5; ++i) {
            // Slots map to consecutive boxes: i = 0 gives Edit23 and i = 4 gives Edit27.
            QLineEdit *path = box(qPrintable(QStringLiteral("Edit%1").arg(23 + i)));
            seam->answerOpenFile(jpeg);
            press(fyxxForm, photoButtons[i][0]);
            QCOMPARE(path->text(), jpeg);
            // 浏览 has already set PhotoFile, so it is emptied here. Otherwise the check after the
            // preview would pass even if 预览 did nothing.
            fyxxForm->PhotoFile.clear();
            press(fyxxForm, photoButtons[i][1]);
            QCOMPARE(fyxxForm->PhotoFile, jpeg);
            press(fyxxForm, photoButtons[i][2]);
            QVERIFY(path->text().isEmpty());
            QVERIFY(!image->hasPicture());
        }
    });
    VERIFY_SEAM(*seam);
    // The dialog offers what can be read; metafiles are not among them.
    QVERIFY(listings::OfferedPictureSuffixes().contains(s("bmp")));
    QVERIFY(!listings::PictureDialogFilter().contains(s("wmf")));
    QVERIFY(!listings::PictureDialogFilter().contains(s("emf")));
}

void TestListingWindow::damagedPhotoGivesTheErrorBox()
{
    QTemporaryDir dir;
    const QString good = dir.filePath(s("good.jpg"));
    const QString damaged = dir.filePath(s("damaged.jpg"));
    const QString wmf = dir.filePath(s("plan.wmf"));
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(good, "JPEG"));
    QFile f(good);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    f.close();
    QFile d(damaged);
    QVERIFY(d.open(QIODevice::WriteOnly));
    // The first third keeps the start of the JPEG, so the file still looks like one, but most of
    // its image data is missing.
    d.write(bytes.left(bytes.size() / 3));
    d.close();
    QFile w(wmf);
    QVERIFY(w.open(QIODevice::WriteOnly));
    w.write("\xd7\xcd\xc6\x9a not really a metafile");
    w.close();
    // Returns an empty text when the file loads and the reason when it does not. The same function
    // supplies the expected error boxes, so the two checks below make sure that these expectations
    // are not empty.
    const auto errorOf = [](const QString &path) {
        QImage img;
        QString error;
        if (listings::LoadPictureFile(path, &img, &error))
            return QString();
        return error;
    };
    QVERIFY(!errorOf(damaged).isEmpty());
    QVERIFY(!errorOf(wmf).isEmpty());
    auto *image = fy<TPhotoImage>("Image1");
    whileShown(*seam, [] { PrepareNewListing(lfoMainWindow); }, [&] {
        seam->answerOpenFile(good);
        // Slots count from 1 here: 1 is Edit23, 2 is Edit24 and 3 is Edit25. The good picture
        // gives the failed load something to leave alone.
        fyxxForm->BrowsePhoto(1);
        // 浏览 of a damaged file: the path is kept, preview and PhotoFile are not changed.
        seam->answerOpenFile(damaged);
        seam->expectErrorBox(errorOf(damaged));
        fyxxForm->BrowsePhoto(2);
        QCOMPARE(box("Edit24")->text(), damaged);
        QCOMPARE(fyxxForm->PhotoFile, good);
        QVERIFY(image->hasPicture());
        // 预览 of it: PhotoFile already holds the path.
        seam->expectErrorBox(errorOf(damaged));
        // Unlike 浏览, 预览 sets PhotoFile before the file is read, so the damaged path stays in it
        // after the error.
        fyxxForm->PreviewPhoto(2);
        QCOMPARE(fyxxForm->PhotoFile, damaged);
        seam->expectErrorBox(errorOf(damaged));
        // The double click opens what PhotoFile names, now the damaged file, so the same error
        // comes up again.
        fyxxForm->Image1DblClick();
        box("Edit25")->setText(wmf);
        seam->expectErrorBox(errorOf(wmf));
        fyxxForm->PreviewPhoto(3);
    });
    VERIFY_SEAM(*seam);
}

void TestListingWindow::pictureReadSentences_data()
{
    // The enum travels through the data table as an int and is cast back in the test.
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("not found") << int(QImageReader::FileNotFoundError) << s("找不到该文件。");
    QTest::newRow("device") << int(QImageReader::DeviceError)
                            << s("读取文件时出错（可能没有读取它的权限，或磁盘出错）。");
    QTest::newRow("unsupported") << int(QImageReader::UnsupportedFormatError)
                                 << s("文件的内容不是能识别的图片格式。");
    QTest::newRow("invalid data") << int(QImageReader::InvalidDataError) << s("图片数据已损坏。");
    QTest::newRow("unknown") << int(QImageReader::UnknownError) << s("无法读出其中的图片。");
}

void TestListingWindow::pictureReadSentences()
{
    QFETCH(int, error);
    QFETCH(QString, sentence);
    QCOMPARE(listings::PictureReadSentence(QImageReader::ImageReaderError(error)), sentence);
}

void TestListingWindow::photoThatCannotBeShownSaysWhyInChinese_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QByteArray bmp;
    {
        // The inner block ends the buffer's life before bmp is used, so the bytes are complete and
        // nothing still writes to them.
        QBuffer b(&bmp);
        b.open(QIODevice::WriteOnly);
        QVERIFY(picture.save(&b, "BMP"));
    }
    const QByteArray text = s("房源照片还没有拍，这里只有文字。").toUtf8();
    // The same text under .jpg and under .bmp gives two different sentences, so the extension has
    // a say in the reason that is reported.
    QTest::newRow("text named .jpg") << s("photo.jpg") << text
                                     << s("文件的内容不是图片，或与扩展名所示的格式不符。");
    QTest::newRow("empty .jpg") << s("empty.jpg") << QByteArray() << s("文件是空的，其中没有图片。");
    QTest::newRow("text named .bmp") << s("plan.bmp") << text << s("文件的内容不是能识别的图片格式。");
    // A BMP has 54 bytes of headers in the usual layout, so 40 bytes end inside them. The
    // signature at the front still marks it as a bitmap, hence damaged data and not an unknown
    // format.
    QTest::newRow("bitmap cut short") << s("cut.bmp") << bmp.left(40) << s("图片数据已损坏。");
}

void TestListingWindow::photoThatCannotBeShownSaysWhyInChinese()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    // Closing writes out the buffered bytes, so the window reads the full content.
    f.close();
    // 浏览 with that file chosen: one error box naming the file and saying
    // why without a word of English; the file name is the person's own.
    const QString box = s("图片文件“%1”无法显示：%2").arg(path, reason);
    whileShown(*seam, [] { PrepareNewListing(lfoMainWindow); }, [&] {
        for (int i = 0; i < tabs()->count(); ++i)
            if (tabs()->widget(i)->isAncestorOf(fy<QWidget>("SpeedButton4")))
                tabs()->setCurrentIndex(i);
        seam->answerOpenFile(path);
        // box is the expected sentence in this function and hides the helper of the same name.
        seam->expectErrorBox(box);
        press(fyxxForm, "SpeedButton4");
        // A file that could not be shown does not become the current photo.
        QVERIFY(fyxxForm->PhotoFile.isEmpty());
    });
    VERIFY_SEAM(*seam);
    const QString shown = seam->messages().last().text;
    // The path is handed over as well because the temporary folder and the file name contain Latin
    // letters that are not part of the program's own wording.
    QVERIFY2(!hasLatin(shown, path), qPrintable(shown));
}

// Supplies main() with an application object, which the widgets need. The moc file is included
// below because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestListingWindow)
#include "tst_fyxx.moc"
