// Every member of the data module opens on the shipped database, and opens
// again after the connection is reopened on a replaced file.
#include "app/tolvanerDM.h"
#include "common/testdb.h"
#include <QTemporaryDir>
#include <QtTest>

// Runs the data module's datasets against a real database file in a temporary directory, using one
// module and one connection for the whole class. Qt Test calls the slots in the order they are
// declared, and the later ones build on that: the scratch test inserts a department row, and the
// reopen test expects it to be gone once the file has been replaced. The member openAll does the
// shared work of giving each dataset a text and parameters and opening it, both on the first file
// and on the replaced one.
class DataModuleTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString path;
    TtolvanerDMForm *dm = nullptr;

    // Supplies list texts from dmsql where the table below names a member, binds every parameter,
    // then opens the dataset and checks that it has columns. A database error becomes a test
    // failure carrying the member's name, since the message alone would not tell which dataset
    // failed.
    void openAll()
    {
        const QHash<db::Dataset *, QString> listTexts = {
            {dm->ADODS_mainfyxx, dmsql::kListingList}, {dm->ADODS_fyxx, dmsql::kListingList},
            {dm->ADODS_fygjgl, dmsql::kListingList},   {dm->ADODS_cjgl, dmsql::kListingList},
            {dm->ADODS_khxx, dmsql::kCustomerList},    {dm->ADODS_khpp, dmsql::kCustomerMatchListings},
            {dm->ADODS_khgjgl, dmsql::kCustomerFollowUpList}};
        for (db::Dataset *ds : dm->members()) {
            // These two are scratch datasets whose text is set by whoever uses them, so they have
            // nothing to open here; scratchMembersFollowTheirProtocol covers them.
            if (ds == dm->ADOQ_change || ds == dm->ADODS_list)
                continue;
            if (listTexts.contains(ds))
                ds->setCommandText(listTexts.value(ds));
            QVERIFY2(!ds->commandText().isEmpty(), qPrintable(ds->name()));
            for (const QString &p : ds->paramNames()) {
                if (p == QLatin1String("time1"))
                    ds->setParam(p, QStringLiteral("2025-01-01"));
                else if (p == QLatin1String("time2"))
                    ds->setParam(p, QStringLiteral("2025-12-31 23:59:59"));
                else
                    ds->setParam(p, QStringLiteral("XXXYYYZZZ"));
            }
            try {
                ds->open();
            } catch (const db::Error &e) {
                QFAIL(qPrintable(ds->name() + QStringLiteral(": ") + e.message()));
            }
            QVERIFY(ds->active());
            QVERIFY2(ds->fieldCount() > 0, qPrintable(ds->name()));
            // A declared write target fits the member's columns.
            if (!ds->writeTable().isEmpty()) {
                // The append makes the dataset check its columns against the write target, and the
                // cancel drops the new row before any post, so the file stays unchanged.
                try {
                    ds->append();
                    ds->cancel();
                } catch (const db::Error &e) {
                    QFAIL(qPrintable(ds->name() + QStringLiteral(": ") + e.message()));
                }
            }
        }
    }

private slots:
    void initTestCase()
    {
        path = dir.filePath(QStringLiteral("brenit.wkd"));
        testdb::copyShipped(path);
        dm = new TtolvanerDMForm(this);
        // Adding or removing a member means changing this count too.
        QCOMPARE(dm->members().size(), 75);
        dm->mainADOC->open(path, QString::fromLatin1(testdb::kKey));
    }

    void everyMemberOpens()
    {
        openAll();
        // The key that no row holds gives an open, empty result with columns.
        QVERIFY(dm->ADOQ_fybhxx->isEmpty());
        QVERIFY(dm->ADOQ_fybhxx->fieldIndex(QStringLiteral("房源编号")) >= 0);
        QVERIFY(dm->ADOQ_khbhxx->isEmpty());
    }

    void scratchMembersFollowTheirProtocol()
    {
        db::Dataset *l = dm->ADODS_list;
        l->setCommandText(QStringLiteral("select [名称] from [房源状态]"));
        l->open();
        QStringList names;
        for (l->first(); !l->eof(); l->next())
            names << l->fieldByName(QStringLiteral("名称")).asString();
        l->close();
        QVERIFY(names.contains(QStringLiteral("正常状态")));
        // Lists come in stored order, also where a name sorts earlier.
        dm->mainADOC->exec(QStringLiteral("insert into [操作人员] values ('张三','1')"));
        // 张 (U+5F20) has a lower code point than 超 (U+8D85), so a query sorted by code point would
        // put the new row first.
        l->setCommandText(QStringLiteral("select [操作人员] from [操作人员]"));
        l->open();
        QCOMPARE(l->fieldByName(QStringLiteral("操作人员")).asString(), QStringLiteral("超级用户"));
        l->close();
        db::Dataset *c = dm->ADOQ_change;
        c->close();
        c->setCommandText(QStringLiteral("insert into [部门信息] ([部门编号],[部门名称]) values(:bmbh,:bmmc)"));
        c->setParam(QStringLiteral("bmbh"), QStringLiteral("01"));
        c->setParam(QStringLiteral("bmmc"), QStringLiteral("销售部"));
        QCOMPARE(c->execSql(), 1);
        c->close();
        c->setCommandText(QStringLiteral("select count(*) as n from [部门信息] where [部门名称]=:bmmc"));
        c->open();  // a new text starts with its parameters unbound
        QCOMPARE(c->fieldByName(QStringLiteral("n")).asInteger(), 0);
        // The new value takes effect through the close and open that follow, and the count goes
        // from 0 to 1.
        c->setParam(QStringLiteral("bmmc"), QStringLiteral("销售部"));
        c->close();
        c->open();
        QCOMPARE(c->fieldByName(QStringLiteral("n")).asInteger(), 1);
    }

    void membersWorkAfterReopenOnAReplacedFile()
    {
        // Closing the connection must also close its datasets, because their rows belong to the
        // old file.
        dm->mainADOC->close();
        for (db::Dataset *ds : dm->members())
            QVERIFY(!ds->active());
        testdb::copyShipped(path);  // a restore replaces the file
        dm->mainADOC->open(path, QString::fromLatin1(testdb::kKey));
        openAll();
        dm->ADOQ_change->setCommandText(QStringLiteral("select count(*) as n from [部门信息]"));
        dm->ADOQ_change->open();
        // The department inserted by the scratch test was in the old file; a count of 1 here would
        // mean the old data was still being read.
        QCOMPARE(dm->ADOQ_change->fieldByName(QStringLiteral("n")).asInteger(), 0);
    }
};

QTEST_GUILESS_MAIN(DataModuleTest)
#include "tst_datamodule.moc"
