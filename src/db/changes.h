#pragma once
// Change notices: what was added, modified or removed, announced after the
// write is committed. Writers announce; views subscribe. An announcement made
// inside a transaction waits for the outermost commit and is dropped when its
// scope rolls back; outside a transaction it goes out at once.
#include <QObject>
#include <QString>
#include <vector>

namespace db {

// The records that windows show and others change.
enum class Entity {
    Listing,      // [房源信息], key [房源编号]
    Customer,     // [客户信息], key [客户编号]
    FollowUp,     // [房源跟进], key [编号]
    Signing,      // [签约信息], key [合同编号]
    Commission,   // [签约提成], key [合同编号]
    CallLog,      // [来电信息], key [编号]
    Employee,     // [员工信息], key [员工编号]
    Department,   // [部门信息], key [部门名称]
    Operator,     // [操作人员], key [操作人员]
    Right,        // [工作人员操作权限], key the operator
    Lookup,       // one of the twelve lookup tables, key the table name
    Company,      // [用户信息]
    Template,     // [合同样本], key [编号]
};

enum class Change { Added, Modified, Removed };

class ChangeNotices : public QObject {
    Q_OBJECT
public:
    explicit ChangeNotices(QObject *parent = nullptr) : QObject(parent) {}

    void announce(Change change, Entity entity, const QString &key = QString());
    void added(Entity e, const QString &key = QString()) { announce(Change::Added, e, key); }
    void modified(Entity e, const QString &key = QString()) { announce(Change::Modified, e, key); }
    void removed(Entity e, const QString &key = QString()) { announce(Change::Removed, e, key); }
    // The whole file was replaced or emptied (restore, compaction, cleanup).
    // False when a view could not show the new file (it called failReset()).
    bool announceReset();
    // Called by a reset handler that could not follow the new file.
    void failReset() { m_resetFailed = true; }

    // Transaction bookkeeping, called by the connection.
    void beginScope();
    void commitScope();    // inner: merged into the outer scope; outermost: sent
    void rollbackScope();  // the scope's announcements are dropped
    void dropAll();        // the connection closed with a transaction open

signals:
    void changed(db::Change change, db::Entity entity, const QString &key);
    void reset();

private:
    struct Notice {
        Change change;
        Entity entity;
        QString key;
    };
    void send(const Notice &n);
    std::vector<std::vector<Notice>> m_pending;  // one list per open scope
    bool m_resetFailed = false;
};

} // namespace db

Q_DECLARE_METATYPE(db::Change)
Q_DECLARE_METATYPE(db::Entity)
