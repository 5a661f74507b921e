// The agent and facilities pickers and their targets.
#include "listingsfixture.h"
#include "programfixture.h"
#include "common/programfolder.h"
#include "common/scriptedseam.h"
#include "common/useractions.h"
#include "admin/xzgw.h"
#include "admin/xzss.h"
#include "listings/fyxx.h"
#include "db/dataset.h"
#include "ui/dbgrid.h"
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

using namespace listingstest;

namespace {

QString s(const char *u) { return QString::fromUtf8(u); }
// The boxes belong to the listing window's form, and most tests use them without showing that
// window.
QLineEdit *box(const char *name) { return control<QLineEdit>(fyxxForm, name); }
// The scratch rows behind the facilities picker: column 0 is the tick, column 1 the name.
db::Dataset *ticks() { return tolvanerDMForm->ADODS_tmpptss; }

// Inserted in reverse number order, so that E001 as the picker's first row shows sorting and not
// the order of insertion.
void insertEmployees()
{
    insertRow(s("员工信息"), {{s("员工编号"), s("E002")}, {s("员工姓名"), s("李四")}});
    insertRow(s("员工信息"), {{s("员工编号"), s("E001")}, {s("员工姓名"), s("张三")}});
}

// The check list as "name:1" / "name:0" in row order.
QStringList checkList()
{
    QStringList out;
    for (int r = 0; r < ticks()->recordCount(); ++r)
        out << ticks()->value(r, 1).toString() + (ticks()->value(r, 0).toBool() ? s(":1") : s(":0"));
    return out;
}

// A click on a cell of the facilities grid.
void clickCell(int row, int column)
{
    ui::DBGrid *grid = control<ui::DBGrid>(xzssForm, "DBGrid1");
    // Asks the grid where the cell lies and sends a real mouse click there, so the grid's own
    // handling runs. Row and column count from 0, as in ticks()->value().
    const QPoint at = grid->visualRect(grid->model()->index(row, column)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

// Each test opens a picker through a scripted dialog: the expectation is set first, then Open() or
// a click runs it, and the target box and dataset are checked after the dialog has closed.
class TestPickers : public QObject {
    Q_OBJECT
    ProgramSession session;
    // References to the session's own pointers, so the tests see whatever the session holds at the
    // time. The session must stay declared before them.
    std::unique_ptr<ScriptedSeam> &seam = session.seam;
    std::unique_ptr<ProgramFolder> &program = session.program;

private slots:
    void init() { session.begin(); }
    void cleanup() { session.end(); }
    void agentPickerWritesTheName();
    void agentPickerTargets_data();
    void agentPickerTargets();
    void agentPickerOnEmptyListStaysOpen();
    void listingWindowOpensTheAgentPicker();
    void facilitiesOpenWithTheBoxChoices();
    void facilitiesResultInRowOrder();
    void facilitiesCancelAndUnknownTarget();
};

void TestPickers::agentPickerWritesTheName()
{
    QVERIFY(program->start());
    insertEmployees();
    box("Edit2")->setText(s("旧值"));
    seam->expectModal(s("xzgwForm"), [](QDialog *) {
        db::Dataset *ds = tolvanerDMForm->ADODS_zygw;
        // QVERIFY and QCOMPARE return without a value when they fail, which a handler returning a
        // dialog result cannot do. The inner lambda takes that return, and the handler still goes
        // on to close the dialog.
        [&] {
            QVERIFY(ds->active());
            QCOMPARE(xzgwForm->TargetField, int(ptListingAgent));
            QCOMPARE(ds->value(0, 0).toString(), s("E001"));
            auto *grid = control<ui::DBGrid>(xzgwForm, "DBGrid1");
            QCOMPARE(grid->columnWidth(0), 80);
            QCOMPARE(grid->columnWidth(1), 120);
        }();
        // Record numbers count from 1, unlike the rows of value(): record 2 is E002, 李四.
        ds->setRecNo(2);
        press(xzgwForm, "BitBtn2");
        return QDialog::Rejected;
    });
    xzgwForm->Open(ptListingAgent, box("Edit2"));
    QCOMPARE(box("Edit2")->text(), s("李四"));
    QVERIFY(!tolvanerDMForm->ADODS_zygw->active());
    // 取消 writes nothing; the grid's double click is 确定.
    seam->expectModal(s("xzgwForm"), [](QDialog *) {
        press(xzgwForm, "BitBtn3");
        return QDialog::Rejected;
    });
    xzgwForm->Open(ptListingAgent, box("Edit2"));
    QCOMPARE(box("Edit2")->text(), s("李四"));
    QVERIFY(!tolvanerDMForm->ADODS_zygw->active());
    seam->expectModal(s("xzgwForm"), [](QDialog *) {
        // The result 张三 also shows that a new opening starts at the first row again, not at 李四
        // chosen before.
        doubleClickRow(xzgwForm, "DBGrid1");
        return QDialog::Rejected;
    });
    xzgwForm->Open(ptListingAgent, box("Edit2"));
    QCOMPARE(box("Edit2")->text(), s("张三"));
    VERIFY_SEAM(*seam);
}

void TestPickers::agentPickerTargets_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("writes");
    // 0 and 6 lie outside the targets the picker writes for; it must still close on 确定.
    QTest::newRow("0") << 0 << false;
    QTest::newRow("reminder person") << int(ptReminderPerson) << true;
    QTest::newRow("out of range") << 6 << false;
}

void TestPickers::agentPickerTargets()
{
    QFETCH(int, target);
    QFETCH(bool, writes);
    QVERIFY(program->start());
    insertEmployees();
    // A box outside any window: the picker has to write to the box it is given and leave the
    // listing window's Edit2 alone.
    QLineEdit other;
    QSignalSpy changed(&other, &QLineEdit::textChanged);
    box("Edit2")->clear();
    seam->expectModal(s("xzgwForm"), [](QDialog *w) {
        press(xzgwForm, "BitBtn2");
        [&] { QVERIFY(!w->isVisible()); }();
        return QDialog::Rejected;
    });
    xzgwForm->Open(target, &other);
    QCOMPARE(xzgwForm->TargetField, target);
    // No row is chosen in the handler, so the first one, 张三, is taken.
    QCOMPARE(other.text(), writes ? s("张三") : QString());
    // Writing the box runs its change handler.
    QCOMPARE(changed.count(), writes ? 1 : 0);
    QVERIFY(box("Edit2")->text().isEmpty());
    QVERIFY(!tolvanerDMForm->ADODS_zygw->active());
    VERIFY_SEAM(*seam);
}

void TestPickers::agentPickerOnEmptyListStaysOpen()
{
    QVERIFY(program->start());
    seam->expectModal(s("xzgwForm"), [](QDialog *w) {
        // No employees were inserted. With no row to take, 确定 must leave the dialog and its
        // dataset open, and the handler's own result closes it afterwards.
        press(xzgwForm, "BitBtn2");
        [&] {
            QVERIFY(w->isVisible());
            QVERIFY(tolvanerDMForm->ADODS_zygw->active());
        }();
        return QDialog::Rejected;
    });
    xzgwForm->Open(ptListingAgent, box("Edit2"));
    // Closing by the close box closes the dataset too.
    QVERIFY(!tolvanerDMForm->ADODS_zygw->active());
    VERIFY_SEAM(*seam);
}

void TestPickers::listingWindowOpensTheAgentPicker()
{
    QVERIFY(program->start());
    insertEmployees();
    // The pickers open on top of this window, so their expectations are set from inside its
    // handler, each just before the click that needs it.
    seam->expectModal(s("fyxxForm"), [&](QDialog *) {
        // A click on the empty box opens it; on a filled box only a double click.
        seam->expectModal(s("xzgwForm"), [](QDialog *) {
            press(xzgwForm, "BitBtn2");
            return QDialog::Rejected;
        });
        QTest::mouseClick(box("Edit2"), Qt::LeftButton);
        [&] { QCOMPARE(box("Edit2")->text(), s("张三")); }();
        // The box is filled now, so this click must open nothing. The next expectation is set only
        // after it, so that an opening here could not use it up.
        QTest::mouseClick(box("Edit2"), Qt::LeftButton);
        seam->expectModal(s("xzgwForm"), [](QDialog *) { return QDialog::Rejected; });
        QTest::mouseDClick(box("Edit2"), Qt::LeftButton);
        // Basic facilities through the box's double click.
        seam->expectModal(s("xzssForm"), [](QDialog *w) {
            [&] { QCOMPARE(w->windowTitle(), s("基础设施")); }();
            return QDialog::Rejected;
        });
        QTest::mouseDClick(box("Edit13"), Qt::LeftButton);
        return QDialog::Rejected;
    });
    PrepareNewListing(lfoMainWindow);
    VERIFY_SEAM(*seam);
}

void TestPickers::facilitiesOpenWithTheBoxChoices()
{
    QVERIFY(program->start());
    box("Edit13")->setText(s("燃气;宽带;"));
    seam->expectModal(s("xzssForm"), [](QDialog *w) {
        [&] {
            QCOMPARE(w->windowTitle(), s("基础设施"));
            QCOMPARE(xzssForm->TargetField, int(ptListingBasicFacilities));
            // The box's text is split into names: 燃气 and 宽带 open ticked, and the two names not in
            // it open clear.
            QCOMPARE(checkList(), (QStringList{s("燃气:1"), s("暖气:0"), s("有线:0"), s("宽带:1")}));
            auto *grid = control<ui::DBGrid>(xzssForm, "DBGrid1");
            QCOMPARE(grid->columnWidth(0), 60);
            QCOMPARE(grid->columnWidth(1), 140);
            // The name column never toggles; the tick column toggles at once.
            clickCell(1, 1);
            QCOMPARE(checkList()[1], s("暖气:0"));
            clickCell(1, 0);
            QCOMPARE(checkList()[1], s("暖气:1"));
            // Read from the table itself: the two ticks from the box plus 暖气 make 3, so a click is
            // stored at once and not on 确定.
            QCOMPARE(scalar(s("select count(*) from [临时配套设施] where [选中]<>0")).toInt(), 3);
            clickCell(1, 0);
            QCOMPARE(checkList()[1], s("暖气:0"));
        }();
        return QDialog::Rejected;
    });
    press(fyxxForm, "SpeedButton2");
    // A name contained in a longer name of the box does not open ticked.
    box("Edit14")->setText(s("公交站台;"));
    seam->expectModal(s("xzssForm"), [](QDialog *w) {
        [&] {
            QCOMPARE(w->windowTitle(), s("配套设施"));
            QCOMPARE(ticks()->recordCount(), 11);
            QCOMPARE(checkList().first(), s("学校:0"));
            // 公交站 is the beginning of 公交站台, so a plain search in the box's text would tick it
            // wrongly.
            QVERIFY(checkList().contains(s("公交站:0")));
        }();
        return QDialog::Rejected;
    });
    press(fyxxForm, "SpeedButton3");
    QVERIFY(!ticks()->active());
    VERIFY_SEAM(*seam);
}

void TestPickers::facilitiesResultInRowOrder()
{
    QVERIFY(program->start());
    box("Edit13")->setText(s("宽带;"));
    seam->expectModal(s("xzssForm"), [](QDialog *) {
        clickCell(2, 0);  // 有线
        clickCell(0, 0);  // 燃气
        press(xzssForm, "BitBtn2");
        return QDialog::Rejected;
    });
    xzssForm->Open(ptListingBasicFacilities, box("Edit13"), BasicFacilityItems());
    // The rows clicked were 2, then 0, with 宽带 in row 3 already ticked. The result follows the
    // rows, not the clicks, and each name ends with a semicolon.
    QCOMPARE(box("Edit13")->text(), s("燃气;有线;宽带;"));
    QVERIFY(!ticks()->active());
    // No tick: the box becomes empty.
    seam->expectModal(s("xzssForm"), [](QDialog *) {
        for (int r = 0; r < 4; ++r) {
            // A click toggles, so only ticked rows may be clicked; clicking a clear one would tick
            // it.
            if (ticks()->value(r, 0).toBool())
                clickCell(r, 0);
        }
        press(xzssForm, "BitBtn2");
        return QDialog::Rejected;
    });
    xzssForm->Open(ptListingBasicFacilities, box("Edit13"), BasicFacilityItems());
    QVERIFY(box("Edit13")->text().isEmpty());
    VERIFY_SEAM(*seam);
}

void TestPickers::facilitiesCancelAndUnknownTarget()
{
    QVERIFY(program->start());
    box("Edit13")->setText(s("燃气;"));
    seam->expectModal(s("xzssForm"), [](QDialog *) {
        // Adds 暖气 to the 燃气 ticked from the box, which gives the 2 ticks counted in the table
        // below although the box stays unchanged.
        clickCell(1, 0);
        press(xzssForm, "BitBtn3");
        return QDialog::Rejected;
    });
    xzssForm->Open(ptListingBasicFacilities, box("Edit13"), BasicFacilityItems());
    QCOMPARE(box("Edit13")->text(), s("燃气;"));
    QVERIFY(!ticks()->active());
    // The ticks of the cancelled showing stay in the table until the next opening.
    QCOMPARE(scalar(s("select count(*) from [临时配套设施] where [选中]<>0")).toInt(), 2);
    // A target outside the value set: 确定 closes and writes nothing.
    seam->expectModal(s("xzssForm"), [](QDialog *w) {
        press(xzssForm, "BitBtn2");
        [&] { QVERIFY(!w->isVisible()); }();
        return QDialog::Rejected;
    });
    // 0 is no facilities target, though a real box is passed with it.
    xzssForm->Open(0, box("Edit13"), BasicFacilityItems());
    QCOMPARE(box("Edit13")->text(), s("燃气;"));
    QVERIFY(!ticks()->active());
    VERIFY_SEAM(*seam);
}

QTEST_MAIN(TestPickers)
#include "tst_pickers.moc"
