#pragma once
// What the customer queries and the call log print and export, read back:
// the texts of the previews they open, and the text of a written workbook.
#include "admin/mypreview.h"
#include "common/programfolder.h"
#include "common/scriptedseam.h"
#include "db/clock.h"
#include <QApplication>
#include <QProcess>
#include <QStringList>
#include <functional>
#include <memory>

namespace querytest {

// A fresh program folder per test function on 2025-03-07 10:00, the test's
// rows stored, 超级用户 logged in, and a scripted seam that must be used up.
class Session {
public:
    // From init(): rows() writes the test's rows on the open connection.
    void begin(const std::function<void()> &rows)
    {
        db::Clock::setNow(QDateTime(QDate(2025, 3, 7), QTime(10, 0)));
        program = std::make_unique<ProgramFolder>();
        QVERIFY(program->start());
        rows();
        QVERIFY(program->login());
    }
    // From cleanup().
    void end()
    {
        program.reset();
        db::Clock::setNow(QDateTime());
        const bool done = seam.verifyDone();
        const QString report = seam.report();
        seam.reset();
        QVERIFY2(done, qPrintable(report));
    }
    // The program run again, logged in as 李四 holding these rights or not.
    void loginAs(const QList<QPair<QString, bool>> &rights)
    {
        program->addOperator(QStringLiteral("李四"), QStringLiteral("1234"));
        for (const auto &[function, allowed] : rights)
            program->setRight(QStringLiteral("李四"), function, allowed);
        program->stop();
        QVERIFY(program->start());
        QVERIFY(program->login(QStringLiteral("李四"), QStringLiteral("1234")));
    }
    // Runs body while the window is shown modally by launch().
    void whileShown(const QString &window, const std::function<void()> &launch, const std::function<void()> &body)
    {
        seam.expectModal(window, [body](QDialog *) {
            body();
            return QDialog::Rejected;
        });
        launch();
    }

    ScriptedSeam seam;
    std::unique_ptr<ProgramFolder> program;
};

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
