// The views of a matched customer from the home page: the customer window
// read-only and the secret-data viewer by right; the customer picker.
#include "listings/listingsfixture.h"
#include "common/programfolder.h"
#include "common/scriptedseam.h"
#include "common/useractions.h"
#include "customers/khxx.h"
#include "customers/xzkh.h"
#include "app/main.h"
#include "db/dataset.h"
#include "listings/homepage.h"
#include "ui/dbgrid.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using namespace listingstest;

namespace {

QString s(const char *u) { return QString::fromUtf8(u); }
THomePage *home() { return mainForm->homePage; }
// The customers matched to the current listing of the home page, held apart from the customer
// table: a customer deleted there can still have a row here.
db::Dataset *matches() { return tolvanerDMForm->ADODS_tmpfypp; }

const QString kCustomer = QStringLiteral("KH202503010001");

// A listing and the one valid customer who fits it, with his contact data.
bool startWithMatch(ProgramFolder &program, const std::function<void()> &more = {})
{
    // The first start provides the database to insert into. The second, after stop, brings the
    // program up with the rows already stored. The caller gets a running program in which nobody
    // is logged in yet.
    if (!program.start())
        return false;
    insertRow(s("房源信息"), listing(s("FC202503010001")));
    // Each contact field gets its own value, so the viewer test can tell from its joined text that
    // no two boxes are swapped.
    insertRow(s("客户信息"), customer(kCustomer, {{s("联系电话"), s("0000-1111")}, {s("联系手机"), s("13700000000")},
                                                 {s("联系地址"), s("解放路9号")}, {s("备注说明"), s("晚上联系")},
                                                 {s("客户来源"), s("旧的来源")}}));
    // Extra rows, such as operators and their rights, go in before the restart, so they are in
    // place at login.
    if (more)
        more();
    program.stop();
    return program.start();
}

} // namespace

// Each test makes its seam before its program. Locals are destroyed in reverse order, so the
// program goes first and the seam outlives it.
class TestCustomerViews : public QObject {
    Q_OBJECT
private slots:
    void viewMatchedCustomer();
    void deletedCustomerOpensNothing();
    void secretDataOfMatchedCustomer_data();
    void secretDataOfMatchedCustomer();
    void emptyMatchesDoNothing();
    void picker();
};

void TestCustomerViews::viewMatchedCustomer()
{
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(startWithMatch(program));
    QVERIFY(program.login());
    QCOMPARE(matches()->recordCount(), 1);
    QString seen;
    // The handler collects what it sees and the comparison comes later, because QCOMPARE uses a
    // plain return and can't stand in a lambda that returns int.
    seam.expectModal(s("khxxForm"), [&](QDialog *w) {
        seen = control<QLineEdit>(w, "Edit1")->text() + QLatin1Char('|')
               + QString::number(control<QPushButton>(w, "BitBtn1")->isVisible()) + QLatin1Char('|')
               + QString::number(control<QTabWidget>(w, "PageControl1")->isTabVisible(1)) + QLatin1Char('|')
               + control<QLineEdit>(w, "Edit20")->text() + QLatin1Char('|')
               + control<QComboBox>(w, "ComboBox1")->currentText();
        return int(QDialog::Rejected);
    });
    emit control<ui::DBGrid>(home(), "DBGrid2")->DblClick();
    // The parts are number, 确定 button hidden (0), second tab hidden (0), an empty Edit20 and the
    // stored source. The contact data stays out of this window even for the 超级用户, who is logged in
    // here; it has a viewer of its own.
    QCOMPARE(seen, kCustomer + s("|0|0||旧的来源"));
    QCOMPARE(khxxForm->OpenMode, int(cfoOther));
    QVERIFY(!khxxForm->AddMode);
    VERIFY_SEAM(seam);
}

void TestCustomerViews::deletedCustomerOpensNothing()
{
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(startWithMatch(program));
    QVERIFY(program.login());
    // Deleted after login, so the match list still holds its row and the menu actions do have a
    // customer to look up.
    program.exec(s("delete from [客户信息]"));
    QCOMPARE(matches()->recordCount(), 1);
    // No window and no message is announced to the seam, so "opens nothing" rests on VERIFY_SEAM.
    control<QAction>(home(), "N34")->trigger();
    control<QAction>(home(), "N35")->trigger();
    VERIFY_SEAM(seam);
}

// An operator can have the right granted, stored as false, or not stored at all; the last two have
// to end alike.
void TestCustomerViews::secretDataOfMatchedCustomer_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QVariant>("right");  // invalid: no rights row
    QTest::newRow("超级用户") << s("超级用户") << QVariant();
    QTest::newRow("with the right") << s("王五") << QVariant(true);
    QTest::newRow("right false") << s("王五") << QVariant(false);
    QTest::newRow("no rights row") << s("王五") << QVariant();
}

void TestCustomerViews::secretDataOfMatchedCustomer()
{
    QFETCH(QString, op);
    QFETCH(QVariant, right);
    const bool super = op == s("超级用户");
    // An invalid QVariant converts to false, so a missing rights row counts as no right. The 超级用户
    // needs no row.
    const bool sees = super || right.toBool();
    ScriptedSeam seam;
    ProgramFolder program;
    // Operator and right are written in the extra step before the restart. For the 超级用户 nothing is
    // added.
    QVERIFY(startWithMatch(program, [&] {
        if (super)
            return;
        program.addOperator(op, s("1234"));
        if (right.isValid())
            program.setRight(op, s("保密信息"), right.toBool());
    }));
    QVERIFY(super ? program.login() : program.login(op, s("1234")));
    QString seen;
    // One of the two outcomes is announced before the action is triggered: the viewer with its
    // data, or the refusal message.
    if (sees) {
        seam.expectModal(s("khbmxxForm"), [&](QDialog *w) {
            QStringList parts{w->windowTitle()};
            for (const char *n : {"Label1", "Label4"})
                parts << control<QLabel>(w, n)->text();
            for (const char *n : {"Edit1", "Edit2", "Edit3", "Edit4"})
                parts << control<QLineEdit>(w, n)->text();
            parts << control<QPlainTextEdit>(w, "Memo1")->toPlainText();
            seen = parts.join(QLatin1Char('|'));
            return int(QDialog::Rejected);
        });
    } else {
        seam.expectMessage(s("对不起，您无权查看客户保密信息！"), ui::MsgIcon::Error, ui::MsgResult::Ok, s("提示信息"));
    }
    control<QAction>(home(), "N35")->trigger();
    // In order: window title, the two captions, name, telephone, mobile, address and remark. The
    // captions are checked because the same viewer also displays the owner of a listing, with
    // other wording.
    if (sees)
        QCOMPARE(seen, s("客户保密信息|客户姓名：|联系地址：|客户01|0000-1111|13700000000|解放路9号|晚上联系"));
    VERIFY_SEAM(seam);
}

// Started without any rows, so both menu actions and the double click meet an empty match list and
// must pass silently.
void TestCustomerViews::emptyMatchesDoNothing()
{
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(program.start());
    QVERIFY(program.login());
    QCOMPARE(matches()->recordCount(), 0);
    control<QAction>(home(), "N34")->trigger();
    control<QAction>(home(), "N35")->trigger();
    emit control<ui::DBGrid>(home(), "DBGrid2")->DblClick();
    VERIFY_SEAM(seam);
}

void TestCustomerViews::picker()
{
    ScriptedSeam seam;
    ProgramFolder program;
    QVERIFY(program.start());
    // The three customers are built around the search text 138: the first has it at the start of
    // his mobile number, the third in his address, and the second nowhere. Their states differ to
    // show that the picker lists signed and lapsed customers as well.
    insertRow(s("客户信息"), customer(s("KH202503010001"), {{s("联系电话"), s("0000-1111")},
                                                           {s("联系手机"), s("13800000001")},
                                                           {s("联系地址"), s("解放路1号")}}));
    insertRow(s("客户信息"), customer(s("KH202503020001"), {{s("当前状态"), s("已签约")},
                                                           {s("联系电话"), s("0000-2222")},
                                                           {s("联系手机"), s("13900000002")}}));
    insertRow(s("客户信息"), customer(s("KH202503030001"), {{s("当前状态"), s("已失效")},
                                                           {s("联系地址"), s("138号院")}}));
    // The signing dialog's boxes.
    QWidget dialog;
    // Collects pointers to the caller's boxes; the picker writes its choice straight into them.
    // The boxes are children of dialog, which deletes them.
    CustomerPickTargets t;
    QLineEdit *boxes[5];
    for (auto *&b : boxes)
        b = new QLineEdit(&dialog);
    t.number = boxes[0];
    t.name = boxes[1];
    t.mobile = boxes[2];
    t.telephone = boxes[3];
    t.address = boxes[4];
    db::Dataset *ds = tolvanerDMForm->ADODS_xzkh;
    // Reads the numbers in list order, newest first, and is called only while the picker is open:
    // the data set is closed afterwards.
    const auto shown = [ds] {
        QStringList out;
        for (int r = 0; r < ds->recordCount(); ++r)
            out << ds->value(r, 0).toString();
        return out;
    };
    QStringList seen;
    seam.expectModal(s("xzkhForm"), [&](QDialog *w) {
        auto *search = control<QLineEdit>(w, "Edit1");
        seen << shown().join(QLatin1Char(','));
        // Typing alone narrows the list, with no button pressed. Blanks a little further on bring
        // back all three.
        search->setText(s("138"));
        seen << shown().join(QLatin1Char(','));
        search->setText(s("   "));
        seen << shown().join(QLatin1Char(','));
        search->setText(s("没有"));
        press(xzkhForm, "BitBtn1");  // nothing found: nothing happens
        // Expected as "1": confirming without a row leaves the picker open and the boxes
        // untouched.
        seen << QString::number(w->isVisible());
        // Found by telephone, which leaves the second customer as the only row to confirm.
        search->setText(s("0000-2222"));
        press(xzkhForm, "BitBtn1");
        return int(QDialog::Accepted);
    });
    xzkhForm->Open(t);
    QCOMPARE(seen, (QStringList{s("KH202503030001,KH202503020001,KH202503010001"),
                                s("KH202503030001,KH202503010001"),
                                s("KH202503030001,KH202503020001,KH202503010001"), s("1")}));
    QCOMPARE(boxes[0]->text(), s("KH202503020001"));
    // The number box is locked once a customer has been picked.
    QVERIFY(!boxes[0]->isEnabled());
    QCOMPARE(boxes[1]->text(), s("客户01"));
    QCOMPARE(boxes[2]->text(), s("13900000002"));
    QCOMPARE(boxes[3]->text(), s("0000-2222"));
    // The picker closes its data set and switches the filter off, so the next opening isn't
    // narrowed by the last search.
    QVERIFY(!ds->active());
    QVERIFY(!ds->filtered());
    // Reopened: an empty search box and the whole list; 取消 changes nothing.
    seam.expectModal(s("xzkhForm"), [&](QDialog *w) {
        seen = {control<QLineEdit>(w, "Edit1")->text(), shown().join(QLatin1Char(','))};
        press(xzkhForm, "BitBtn2");
        return int(QDialog::Rejected);
    });
    // The same targets are passed again. They still hold the second customer, so a 取消 that cleared
    // or overwrote them would show.
    xzkhForm->Open(t);
    QCOMPARE(seen, (QStringList{QString(), s("KH202503030001,KH202503020001,KH202503010001")}));
    QCOMPARE(boxes[0]->text(), s("KH202503020001"));
    VERIFY_SEAM(seam);
}

QTEST_MAIN(TestCustomerViews)
#include "tst_customerviews.moc"
