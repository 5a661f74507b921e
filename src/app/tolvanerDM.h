#pragma once
// The data module: the one connection and every shared query and dataset.
#include "db/connection.h"
#include "db/dataset.h"
#include <QObject>

class TtolvanerDMForm : public QObject {
    Q_OBJECT
public:
    explicit TtolvanerDMForm(QObject *parent = nullptr);

    db::Connection *mainADOC;
    // Scratch members: their text is replaced before every use.
    db::Dataset *ADOQ_change;
    db::Dataset *ADODS_list;

    db::Dataset *ADOQ_findgzqx;
    db::Dataset *ADODS_gzqx;
    db::Dataset *ADOQ_findsamery;
    db::Dataset *ADODS_gzry;
    db::Dataset *ADOQ_czqx;
    db::Dataset *ADODS_fwly;
    db::Dataset *ADODS_fyzt;
    db::Dataset *ADODS_wyyt;
    db::Dataset *ADODS_wylb;
    db::Dataset *ADODS_zxcd;
    db::Dataset *ADODS_scqy;
    db::Dataset *ADODS_fwlx;
    db::Dataset *ADODS_ptss;
    db::Dataset *ADODS_khzt;
    db::Dataset *ADODS_gjfs;
    db::Dataset *ADODS_fkfs;
    db::Dataset *ADODS_fcsm;
    db::Dataset *ADODS_ygxx;
    db::Dataset *ADOQ_ygbhxx;
    db::Dataset *ADODS_bmxx;
    db::Dataset *ADODS_htyb;
    db::Dataset *ADODS_zygw;
    db::Dataset *ADODS_tmpptss;
    db::Dataset *ADODS_mainfyxx;
    db::Dataset *ADODS_fyxx;
    db::Dataset *ADOQ_fybhxx;
    db::Dataset *ADODS_tmpfypp;
    db::Dataset *ADODS_listyxkh;
    db::Dataset *ADOQ_mdzt;
    db::Dataset *ADOQ_fycx;
    db::Dataset *ADODS_khxx;
    db::Dataset *ADODS_khpp;
    db::Dataset *ADOQ_khbhxx;
    db::Dataset *ADODS_xzkh;
    db::Dataset *ADOQ_khcx;
    db::Dataset *ADOQ_ldxx;
    db::Dataset *ADOQ_fygj;
    db::Dataset *ADOQ_khgj;
    db::Dataset *ADODS_fygjgl;
    db::Dataset *ADODS_khgjgl;
    db::Dataset *ADOQ_fygjcx;
    db::Dataset *ADOQ_khgjcx;
    db::Dataset *ADOQ_txgl;
    db::Dataset *ADODS_cjgl;
    db::Dataset *ADOQ_qycx;
    db::Dataset *ADOQ_qyfybhxx;
    db::Dataset *ADOQ_qytcxx;
    db::Dataset *ADODS_tmpqytc;
    db::Dataset *ADOQ_tcmx;
    db::Dataset *ADODS_tchz;
    db::Dataset *ADOQ_tchzxx;
    db::Dataset *ADOQ_tchzmx;
    db::Dataset *ADOQ_fwlytj;
    db::Dataset *ADOQ_fyzttj;
    db::Dataset *ADOQ_wyyttj;
    db::Dataset *ADOQ_wylbtj;
    db::Dataset *ADOQ_scqytj;
    db::Dataset *ADOQ_khlytj;
    db::Dataset *ADOQ_khzttj;
    db::Dataset *ADOQ_xqyttj;
    db::Dataset *ADOQ_xqlbtj;
    db::Dataset *ADOQ_xqqytj;
    db::Dataset *ADOQ_rzfytj;
    db::Dataset *ADOQ_yzfytj;
    db::Dataset *ADOQ_rzkytj;
    db::Dataset *ADOQ_yzkytj;
    db::Dataset *ADOQ_ryyetj;
    db::Dataset *ADOQ_yyyetj;
    db::Dataset *ADOQ_czcstj;
    db::Dataset *ADOQ_qzqgtj;
    db::Dataset *ADOQ_fysltj;
    db::Dataset *ADOQ_kysltj;
    db::Dataset *ADOQ_cjsltj;

    // Every table of the system's database; the connection opens only a
    // file that holds them all.
    static QStringList tableNames();
    // Those tables with their columns as the program ships them.
    static const db::Schema &schema();

    // Every member, in catalogue order (scratch members first).
    QList<db::Dataset *> members() const { return m_members; }
    db::Dataset *member(const QString &name) const;

private:
    // A member; writeTable and writeKey declare where it writes (see
    // db::Dataset::setWriteTarget), empty for a read-only member.
    db::Dataset *make(const QString &name, const QString &sql, const QString &writeTable = QString(),
                      const QString &writeKey = QString());
    QList<db::Dataset *> m_members;
};

extern TtolvanerDMForm *tolvanerDMForm;

// Command texts that the launchers set on their list datasets.
namespace dmsql {
// ADODS_mainfyxx, ADODS_fyxx, ADODS_fygjgl, ADODS_cjgl
extern const QString kListingList;
// ADODS_khxx
extern const QString kCustomerList;
// ADODS_khpp
extern const QString kCustomerMatchListings;
// ADODS_khgjgl
extern const QString kCustomerFollowUpList;
} // namespace dmsql
