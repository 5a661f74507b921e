// Change notices go out after the outermost commit and never for a write
// that was rolled back.
#include "common/testdb.h"
#include "db/changes.h"
#include "db/connection.h"
#include "db/transaction.h"
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// Every test works through the one connection member, which init opens on a freshly created
// database and cleanup closes again. The spies count what ChangeNotices emits, so a notice that is
// held back shows up as a missing entry.
class ChangesTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    db::Connection conn;

    // Takes the third signal argument, the key, in the order of emission, so one list comparison
    // checks both which notices went out and their order.
    QStringList sent(const QSignalSpy &spy)
    {
        QStringList out;
        for (const auto &args : spy)
            out << args.at(2).toString();
        return out;
    }

private slots:
    void init()
    {
        const QString path = dir.filePath(QStringLiteral("c.wkd"));
        // The folder lives as long as the test object, so the file of the previous test is still
        // there and has to go first.
        QFile::remove(path);
        testdb::create(path, QStringLiteral("create table [T] ([k] TEXT);"));
        conn.open(path, QString::fromLatin1(testdb::kKey));
    }
    void cleanup() { conn.close(); }

    void outsideTransactionAtOnce()
    {
        QSignalSpy spy(conn.notices(), &db::ChangeNotices::changed);
        conn.notices()->added(db::Entity::Listing, QStringLiteral("a"));
        QCOMPARE(sent(spy), QStringList{QStringLiteral("a")});
        QCOMPARE(spy.at(0).at(0).value<db::Change>(), db::Change::Added);
        QCOMPARE(spy.at(0).at(1).value<db::Entity>(), db::Entity::Listing);
    }

    void afterOutermostCommitOnly()
    {
        QSignalSpy spy(conn.notices(), &db::ChangeNotices::changed);
        db::Transaction outer(&conn);
        conn.notices()->modified(db::Entity::Customer, QStringLiteral("a"));
        {
            // "b" must outlive the inner commit and wait for the outer one, while "c" goes with
            // its guard, which leaves scope uncommitted.
            db::Transaction inner(&conn);
            conn.notices()->modified(db::Entity::Customer, QStringLiteral("b"));
            inner.commit();
        }
        {
            db::Transaction dropped(&conn);
            conn.notices()->removed(db::Entity::Customer, QStringLiteral("c"));
        }
        // Checked before outer.commit(), otherwise a notice sent early by the inner commit would
        // go unnoticed.
        QVERIFY(spy.isEmpty());
        outer.commit();
        QCOMPARE(sent(spy), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    }

    void rollbackAndCloseDropEverything()
    {
        QSignalSpy spy(conn.notices(), &db::ChangeNotices::changed);
        {
            db::Transaction t(&conn);
            conn.notices()->added(db::Entity::FollowUp, QStringLiteral("x"));
        }
        // This transaction is left open on purpose: close() has to discard "y" and end the
        // transaction, so that "z" is sent at once.
        conn.begin();
        conn.notices()->added(db::Entity::FollowUp, QStringLiteral("y"));
        conn.close();
        conn.notices()->added(db::Entity::FollowUp, QStringLiteral("z"));
        QCOMPARE(sent(spy), QStringList{QStringLiteral("z")});
    }
};

QTEST_GUILESS_MAIN(ChangesTest)
#include "tst_changes.moc"
