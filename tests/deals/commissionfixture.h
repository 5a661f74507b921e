#pragma once
// Commission tests: share and signing rows written with SQL, and the
// summary line of a previewed report read back from its PDF.
#include "customers/queryfixture.h"
#include "listings/listingsfixture.h"
#include "report/pdfexport.h"
#include "report/reportfixture.h"
#include <QApplication>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace commissiontest {

inline QString s(const char *u) { return QString::fromUtf8(u); }

// One row of [签约提成]; kind null when the text is "<null>".
inline void share(const char *time, const char *employee, const char *kind, const char *listing,
                  const char *contract, double deal, double total, double own, const char *note = "开发分成")
{
    const QString k = s(kind);
    listingstest::insertRow(s("签约提成"),
                            {{s("房源编号"), s(listing)},
                             {s("员工编号"), s(employee)},
                             {s("合同编号"), s(contract)},
                             {s("交易类型"), k == s("<null>") ? db::Value() : db::Value(k)},
                             {s("此单佣金"), deal},
                             {s("此单总提成"), total},
                             {s("分成比例"), total > 0 ? own / total : 0.0},
                             {s("分成金额"), own},
                             {s("分成说明"), s(note)},
                             {s("提成时间"), s(time)},
                             {s("操作员"), s("超级用户")}});
}

// One row of [签约信息].
inline void signing(const char *contract, const char *listing, const char *date, const char *kind = "出售")
{
    listingstest::insertRow(s("签约信息"), {{s("合同编号"), s(contract)},
                                            {s("租售"), s(kind)},
                                            {s("房源编号"), s(listing)},
                                            {s("物业名称"), s("阳光花园")},
                                            {s("业主姓名"), s("李四")},
                                            {s("客户编号"), s("KH202503010001")},
                                            {s("客户姓名"), s("王五")},
                                            {s("物业用途"), s("住宅")},
                                            {s("面积"), 100.0},
                                            {s("置业顾问"), s("张三")},
                                            {s("签约日期"), s(date)},
                                            {s("合同到期日"), s("2026-03-01")}});
}

// The previews opened since the last call, each closed; their PDF texts.
inline QStringList takePdfPreviews()
{
    QStringList out;
    QTemporaryDir dir;
    int n = 0;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        auto *p = qobject_cast<TDovrPreview *>(top);
        if (!p || p == DovrPreview || !p->isVisible() || !p->output())
            continue;
        const QString pdf = dir.filePath(QStringLiteral("p%1.pdf").arg(++n));
        out << (report::exportPdf(*p->output(), pdf) ? reporttest::pdfText(pdf)
                                                      : QStringLiteral("<no pdf>"));
        p->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return out;
}

// The words of the PDF line that begins with the count line's text.
inline QStringList summaryLine(const QString &pdfText, const QString &countText)
{
    const QString key = countText;
    for (const QString &line : pdfText.split(QLatin1Char('\n'))) {
        const QString t = line.trimmed();
        if (t.startsWith(key))
            return t.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    }
    return {QStringLiteral("<no line starting %1>").arg(countText), pdfText};
}

} // namespace commissiontest
