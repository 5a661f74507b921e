#pragma once
// Shared by the tests of the listing windows: the program started on a
// small agency, the rows a list shows, the previews opened, the texts an
// exported workbook holds.
#include "listingsfixture.h"
#include "admin/mypreview.h"
#include "common/programfolder.h"
#include "db/dataset.h"
#include <QApplication>
#include <QProcess>
#include <functional>

namespace listingstest {

inline QString s(const char *u) { return QString::fromUtf8(u); }

// The listing numbers a list shows, in its order.
inline QStringList numbers(const db::Dataset *ds)
{
    QStringList out;
    if (!ds->active())
        return out;
    const int col = ds->fieldIndex(s("房源编号"));
    for (int r = 0; r < ds->recordCount(); ++r)
        out << ds->value(r, col).toString();
    return out;
}

// Starts the program, stores the rows, and starts it again on them.
inline bool startWith(ProgramFolder &program, const std::function<void()> &rows)
{
    if (!program.start())
        return false;
    rows();
    program.stop();
    return program.start();
}

// The previews opened since the last call (each closed), their pages.
inline QList<report::PreparedReportPtr> takePreviewOutputs()
{
    QList<report::PreparedReportPtr> out;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        auto *p = qobject_cast<TDovrPreview *>(top);
        if (!p || p == DovrPreview || !p->isVisible() || !p->output())
            continue;
        out << p->output();
        p->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return out;
}

// The preview texts, pages joined by "|".
inline QStringList takePreviews()
{
    QStringList out;
    for (const auto &output : takePreviewOutputs()) {
        QStringList texts;
        for (const auto &page : output->pages)
            texts << page.texts();
        out << texts.join(QLatin1Char('|'));
    }
    return out;
}

// Every text an .xlsx workbook holds (its shared strings and cell values).
inline QString workbookTexts(const QString &xlsx)
{
    QString all;
    for (const char *part : {"xl/sharedStrings.xml", "xl/worksheets/sheet1.xml"}) {
        QProcess p;
        p.start(s("unzip"), {s("-p"), xlsx, s(part)});
        p.waitForFinished(30000);
        all += QString::fromUtf8(p.readAllStandardOutput());
    }
    return all;
}

} // namespace listingstest
