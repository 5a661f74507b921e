#pragma once
// What the customer queries and the call log print and export, read back:
// the texts of the previews they open, and the text of a written workbook.
#include "admin/mypreview.h"
#include <QApplication>
#include <QProcess>
#include <QStringList>

namespace querytest {

// The previews opened since the last call, one text per preview (its pages'
// texts joined with "|"); each is closed.
inline QStringList takePreviews()
{
    QStringList out;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        auto *p = qobject_cast<TDovrPreview *>(top);
        if (!p || p == DovrPreview || !p->isVisible() || !p->output())
            continue;
        QStringList texts;
        for (const auto &page : p->output()->pages)
            texts << page.texts();
        out << texts.join(QLatin1Char('|'));
        p->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return out;
}

// The shared strings and the first sheet of an .xlsx file, as one text.
inline QString workbookText(const QString &xlsx)
{
    QByteArray all;
    for (const char *part : {"xl/sharedStrings.xml", "xl/worksheets/sheet1.xml"}) {
        QProcess p;
        p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QString::fromLatin1(part)});
        p.waitForFinished(30000);
        all += p.readAllStandardOutput();
    }
    return QString::fromUtf8(all);
}

} // namespace querytest
