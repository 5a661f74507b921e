#pragma once
// The rules every period list follows, run against one window's use of it:
// the keyword's or of like-clauses (text trimmed, quotes doubled), the two
// boxes each replacing the filter and unticking each other, a search
// dropping the boxes' filter while they keep their ticks, an empty keyword
// leaving the period unfiltered. A list without boxes (first and second
// null) is checked for its keyword alone. Failures are reported through QTest.
#include <QString>
#include <QStringList>

class QAbstractButton;
class QCheckBox;
class QLineEdit;
namespace db { class Dataset; }

struct PeriodListUse {
    QLineEdit *keyword = nullptr;
    QAbstractButton *search = nullptr;   // clicked to search
    QCheckBox *first = nullptr;
    QCheckBox *second = nullptr;
    db::Dataset *list = nullptr;
    QStringList keywordColumns;          // in the window's order
    QString firstClause;
    QString secondClause;
};

// True when every rule held (QTest has recorded the first failure).
bool checkPeriodListRules(const PeriodListUse &use);
