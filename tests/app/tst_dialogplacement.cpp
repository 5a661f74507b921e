// Where dialogs stand and what they leave behind: every showing of a window
// opened from the main window is centred on it, the first one too; a
// toolbar button is no longer drawn raised once the window it opened has
// closed.
#include "app/main.h"
#include "app/registry.h"
#include "common/programfolder.h"
#include "common/scriptedseam.h"
#include "common/widescreen.h"

#include <QToolButton>
#include <QtTest>

class TestDialogPlacement : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyShowingIsCentred_data();
    void everyShowingIsCentred();
    void toolbarButtonsDropTheirHoverWhenTheWindowCloses();

private:
    ScriptedSeam *m_seam = nullptr;
    ProgramFolder *m_program = nullptr;
};

void TestDialogPlacement::initTestCase()
{
    m_seam = new ScriptedSeam;
    m_program = new ProgramFolder;
    QVERIFY(m_program->start());
    QVERIFY(m_program->login());
    // The main window as it stands once the window system has maximised it.
    QVERIFY(QTest::qWaitForWindowExposed(mainForm));
    QTest::qWait(50);
}

void TestDialogPlacement::cleanupTestCase()
{
    delete m_program;
    delete m_seam;
}

void TestDialogPlacement::everyShowingIsCentred_data()
{
    QTest::addColumn<QString>("instance");
    for (const registry::Window &w : registry::windows())
        for (const registry::Launcher &l : w.launchers)
            if (!l.run) {
                QTest::newRow(qPrintable(w.instance + u' ' + w.caption)) << w.instance;
                break;
            }
}

void TestDialogPlacement::everyShowingIsCentred()
{
    QFETCH(QString, instance);
    const registry::Window *entry = registry::find(instance);
    QVERIFY(entry);
    for (int opening = 1; opening <= 2; ++opening) {
        QRect seen;
        QPoint centre;
        m_seam->expectModal(instance, [&](QDialog *w) {
            seen = w->frameGeometry();
            centre = mainForm->frameGeometry().center();
            return int(QDialog::Rejected);
        });
        mainForm->Launch(entry->launchers.first().handler);
        m_seam->reset();
        QVERIFY2(!seen.isNull(), "not shown");
        const QPoint off = seen.center() - centre;
        QVERIFY2(qAbs(off.x()) <= 1 && qAbs(off.y()) <= 1,
                 qPrintable(QStringLiteral("opening %1: %2 px right, %3 px down of the centre")
                                .arg(opening).arg(off.x()).arg(off.y())));
    }
}

// The pointer rested on the button when it opened the window; it is
// elsewhere when the window closes.
void TestDialogPlacement::toolbarButtonsDropTheirHoverWhenTheWindowCloses()
{
    auto *button = mainForm->findChild<QToolButton *>(QStringLiteral("SpeedButton23"));  // 新增房源
    QVERIFY(button);
    QVERIFY(button->autoRaise());
    QCursor::setPos(button->mapToGlobal(button->rect().center()));
    QEnterEvent enter(QPointF(button->rect().center()), QPointF(button->rect().center()),
                      QPointF(button->mapToGlobal(button->rect().center())));
    QApplication::sendEvent(button, &enter);
    QVERIFY(button->underMouse());
    bool shown = false;
    m_seam->expectModal(QStringLiteral("fyxxForm"), [&](QDialog *) {
        shown = true;
        QCursor::setPos(mainForm->mapToGlobal(QPoint(5, mainForm->height() - 5)));
        return int(QDialog::Rejected);
    });
    button->click();
    m_seam->reset();
    QVERIFY(shown);
    QVERIFY(!button->underMouse());
}

QTEST_MAIN_ON_WIDE_SCREEN(TestDialogPlacement)
#include "tst_dialogplacement.moc"
