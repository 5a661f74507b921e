// The print preview: controls and hints, the zoom and paging rules, fitting
// the page, closing, previews over a modal window, setup and printing.
#include "admin/mypreview.h"
#include "common/scriptedseam.h"
#include "report/previewcontrol.h"
#include "reportfixture.h"
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QtTest>

namespace {

// The dataset and layout are locals and are gone when this returns, so tests that hold the result
// rely on the prepared pages keeping their own texts and geometry. The layout is declared after
// the database because it reads db.ds, which also makes it go first on the way out.
report::PreparedReportPtr output(int rows)
{
    reporttest::ListDb db(rows);
    reporttest::ListLayout l(db.ds);
    return l.rep.prepare();  // outlives the dataset
}

// Looks the child up by type and object name at any depth. A missing control ends the whole
// program through qFatal, so callers use the result without a null check. The default type serves
// tests that only need a widget to exist.
template <typename T = QWidget> T *control(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QString::fromLatin1(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}

// A click as the window system delivers it, so a blocked window ignores it.
void systemClick(QWidget *button)
{
    // The window must have been shown before this is called: windowHandle() is null until the
    // native window exists.
    QWidget *win = button->window();
    // Clicking the QWindow sends the event through Qt's window-level dispatch, where modal
    // blocking is decided; the widget overload hands it straight to the button. The point has to
    // be in window coordinates, hence mapTo.
    QTest::mouseClick(win->windowHandle(), Qt::LeftButton, {},
                      button->mapTo(win, button->rect().center()));
}

report::PreviewControl *previewOf(TDovrPreview *p)
{
    return control<report::PreviewControl>(p, "QRPreview1");
}

} // namespace

// Drives real preview windows over two prepared reports, one of three pages and one of a single
// page, which are built once and shared by the tests. Each test opens its own previews, works them
// through their named controls and reads page, zoom and slider back. Closing only schedules a
// window's deletion, so tests that look for the freed window, and the cleanup after each test,
// flush the deferred deletes themselves.
class PreviewTest : public QObject {
    Q_OBJECT
    report::PreparedReportPtr three, one;

private slots:
    void initTestCase()
    {
        // 100 rows take three pages and one row takes one. The counts are checked here because the
        // paging rows below name pages 3 and 4 outright.
        three = output(100);
        one = output(1);
        QCOMPARE(three->pageCount(), 3);
        QCOMPARE(one->pageCount(), 1);
    }
    // Runs after each test and each data row, even a failed one, so a preview left open by an
    // early return can't reach the next test.
    void cleanup()
    {
        // The list is a copy and the windows are deleted later, so closing them inside the loop
        // leaves the remaining pointers valid.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TDovrPreview *>(w))
                w->close();
        // No event loop runs between tests, so deferred deletes have to be delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void controls()
    {
        TDovrPreview *p = TDovrPreview::QuickRep1Preview(three);
        QCOMPARE(p->windowTitle(), QStringLiteral("打印预览"));
        QVERIFY(p->isVisible());
        QVERIFY(!p->isModal());
        // Tested as a bit because windowState() may carry other flags too, such as the active one.
        QVERIFY(p->windowState() & Qt::WindowMaximized);
        // Pairs of object name and expected tool tip. The names are what the other tests use to
        // find the buttons, so renaming a control breaks them as well.
        const std::pair<const char *, const char *> hints[] = {
            {"ToolButton1", "按页面高度显示"}, {"ToolButton2", "按页面宽度显示"}, {"ToolButton3", "按实际大小显示"},
            {"TrackBar1", "任意比例调节"},     {"ToolButton5", "第一页"},         {"ToolButton6", "前一页"},
            {"ToolButton7", "后一页"},         {"ToolButton8", "最后一页"},       {"ToolButton10", "打印机和页面设置"},
            {"ToolButton11", "打印"}};
        for (const auto &[name, hint] : hints)
            QCOMPARE(control(p, name)->toolTip(), QString::fromUtf8(hint));
        // The separators carry no hint to compare; control() ends the run if one is missing.
        for (const char *sep : {"ToolButton4", "ToolButton9", "ToolButton12"})
            QVERIFY(control(p, sep));
        auto *slider = control<QSlider>(p, "TrackBar1");
        // The slider runs at half the zoom: its range of 0 to 100 stands for zooms up to 200, and
        // the starting 33 goes with 66 %.
        QCOMPARE(slider->minimum(), 0);
        QCOMPARE(slider->maximum(), 100);
        QCOMPARE(slider->singleStep(), 1);
        QCOMPARE(slider->tickPosition(), QSlider::TicksBelow);
        QCOMPARE(slider->width(), 100);
        auto *close = control<QPushButton>(p, "BitBtn1");
        QCOMPARE(close->text(), QStringLiteral("关闭"));
        QCOMPARE(close->width(), 75);
        QVERIFY(control(p, "CoolBar1") && control(p, "ToolBar1"));
    }

    // The rules of zoom and paging, from a new preview.
    void rules_data()
    {
        // A step is a button word or "name:number", and steps are joined by commas. The last three
        // columns are the state expected after all steps have run.
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("slider");
        QTest::newRow("new preview") << 3 << "" << 1 << 66 << 33;
        // The handle stays at 0 while the zoom keeps its 66, so slider and zoom may disagree
        // afterwards.
        QTest::newRow("slider 0 ignored") << 3 << "slider:0" << 1 << 66 << 0;
        // The zoom is twice the slider value: 1 gives 2 and 100 gives 200.
        QTest::newRow("slider 1") << 3 << "slider:1" << 1 << 2 << 1;
        QTest::newRow("slider 100") << 3 << "slider:100" << 1 << 200 << 100;
        // Zoom set by a button or by setZoom doesn't move the slider, which is why 33 stays in
        // these rows.
        QTest::newRow("100 %") << 3 << "actual" << 1 << 100 << 33;
        QTest::newRow("100 % then slider 0") << 3 << "actual,slider:0" << 1 << 100 << 0;
        // Direct zooms are accepted from 2 to 2000 inclusive. Values just outside leave the zoom
        // as it was and aren't pulled to the nearest limit.
        QTest::newRow("zoom 1 ignored") << 3 << "zoom:1" << 1 << 66 << 33;
        QTest::newRow("zoom 2") << 3 << "zoom:2" << 1 << 2 << 33;
        QTest::newRow("zoom 2000") << 3 << "zoom:2000" << 1 << 2000 << 33;
        QTest::newRow("zoom 2001 ignored") << 3 << "zoom:2001" << 1 << 66 << 33;
        QTest::newRow("previous on page 1") << 3 << "prior" << 1 << 66 << 33;
        QTest::newRow("next") << 3 << "next" << 2 << 66 << 33;
        // Paging stops at the ends and doesn't wrap round: next on page 3 stays on 3, as previous
        // on page 1 stays on 1.
        QTest::newRow("next on the last page") << 3 << "last,next" << 3 << 66 << 33;
        QTest::newRow("previous from the last") << 3 << "last,prior" << 2 << 66 << 33;
        QTest::newRow("first") << 3 << "next,next,first" << 1 << 66 << 33;
        // Moves to page 2 first, so that clamping 0 to page 1 would show up as a failure. In the
        // next row, clamping 4 would give 3 where 1 is expected.
        QTest::newRow("page 0 ignored") << 3 << "next,page:0" << 2 << 66 << 33;
        QTest::newRow("page 4 ignored") << 3 << "page:4" << 1 << 66 << 33;
        QTest::newRow("last of one page") << 1 << "last" << 1 << 66 << 33;
        QTest::newRow("next on one page") << 1 << "next" << 1 << 66 << 33;
    }
    void rules()
    {
        QFETCH(int, pages);
        QFETCH(QString, steps);
        QFETCH(int, page);
        QFETCH(int, zoom);
        QFETCH(int, slider);
        TDovrPreview *p = TDovrPreview::QuickRep1Preview(pages == 3 ? three : one);
        report::PreviewControl *c = previewOf(p);
        // Step words without a branch of their own in the loop are looked up here, so a new button
        // step needs an entry.
        const QHash<QString, const char *> buttons{{QStringLiteral("actual"), "ToolButton3"},
                                                   {QStringLiteral("first"), "ToolButton5"},
                                                   {QStringLiteral("prior"), "ToolButton6"},
                                                   {QStringLiteral("next"), "ToolButton7"},
                                                   {QStringLiteral("last"), "ToolButton8"}};
        // Without SkipEmptyParts an empty string would split into one empty step and end up in the
        // button branch.
        for (const QString &step : steps.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            // "slider:80" splits into "slider" and 80. A step without a colon gives an empty
            // second part, so arg is 0 and goes unused.
            const QString name = step.section(QLatin1Char(':'), 0, 0);
            const int arg = step.section(QLatin1Char(':'), 1).toInt();
            if (name == QLatin1String("slider"))
                control<QSlider>(p, "TrackBar1")->setValue(arg);
            else if (name == QLatin1String("zoom"))
                c->setZoom(arg);
            else if (name == QLatin1String("page"))
                c->setPageNumber(arg);
            else
                QTest::mouseClick(control<QToolButton>(p, buttons.value(name)), Qt::LeftButton);
        }
        QCOMPARE(c->pageNumber(), page);
        QCOMPARE(c->zoom(), zoom);
        QCOMPARE(control<QSlider>(p, "TrackBar1")->value(), slider);
    }

    // Page height and page width fit the page into the control.
    void fitting()
    {
        TDovrPreview *p = TDovrPreview::QuickRep1Preview(three);
        report::PreviewControl *c = previewOf(p);
        // A set size keeps the fit from depending on the screen the maximized window fills.
        c->resize(700, 500);
        const QSizeF page = three->pageSize;
        QTest::mouseClick(control<QToolButton>(p, "ToolButton1"), Qt::LeftButton);
        // Read after the click, because scroll bars that come or go with the new zoom change the
        // viewport.
        const int h = c->viewport()->height();
        // The page must fit, yet two more points of zoom must bring it past the viewport less 20
        // px. For a page 1122.5 px high in a viewport of 500, zooms 41 to 44 pass: 44 gives 494,
        // 45 would overflow, and 40 is too small since 42 gives only 471.
        QVERIFY(page.height() * c->zoom() / 100 <= h);
        QVERIFY(page.height() * (c->zoom() + 2) / 100 > h - 20);
        QTest::mouseClick(control<QToolButton>(p, "ToolButton2"), Qt::LeftButton);
        const int w = c->viewport()->width();
        QVERIFY(page.width() * c->zoom() / 100 <= w);
        QVERIFY(page.width() * (c->zoom() + 2) / 100 > w - 20);
        // The page paints white on green.
        QTest::mouseClick(control<QToolButton>(p, "ToolButton1"), Qt::LeftButton);
        // With the page fitted by height, the corner pixel shows the background beside the page,
        // and the middle of the lower edge shows blank paper.
        const QImage img = c->viewport()->grab().toImage();
        QCOMPARE(QColor(img.pixel(2, 2)), QColor(0, 128, 0));
        QCOMPARE(QColor(img.pixel(img.width() / 2, img.height() - 20)), QColor(Qt::white));
    }

    // Closing frees the window; the next preview starts afresh and another
    // open preview is left alone.
    void closing()
    {
        // A QPointer turns null when its window is destroyed, which is how the test sees the
        // freeing.
        QPointer<TDovrPreview> a = TDovrPreview::QuickRep1Preview(three);
        QPointer<TDovrPreview> b = TDovrPreview::QuickRep1Preview(three);
        // Changes the slider and page of the first preview, so state leaking into the second or
        // third would show as a value other than 1, 33 or 66.
        control<QSlider>(a, "TrackBar1")->setValue(80);
        QTest::mouseClick(control<QToolButton>(a, "ToolButton8"), Qt::LeftButton);
        QTest::mouseClick(control<QPushButton>(a, "BitBtn1"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!a);
        QVERIFY(b && b->isVisible());
        QCOMPARE(previewOf(b)->pageNumber(), 1);
        QCOMPARE(b->output()->pageCount(), 3);
        // Opened on the same prepared report as the closed window, which shows that closing left
        // the pages usable.
        QPointer<TDovrPreview> c = TDovrPreview::QuickRep1Preview(three);
        QCOMPARE(control<QSlider>(c, "TrackBar1")->value(), 33);
        QCOMPARE(previewOf(c)->zoom(), 66);
        c->close();  // closed by the title bar: freed as well
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!c);
        QVERIFY(b);
    }

    // A preview opened while a modal window runs takes input at once and
    // stays open when the modal window closes.
    void overModalWindow()
    {
        QWidget other;
        auto *blocked = new QPushButton(&other);
        int blockedClicks = 0;
        connect(blocked, &QPushButton::clicked, [&] { ++blockedClicks; });
        other.show();
        // systemClick needs a native window, so the test waits until it is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        // A control click: it proves the button counts when nothing blocks it, so an unchanged
        // count later means the click was held back.
        systemClick(blocked);
        QCOMPARE(blockedClicks, 1);
        QDialog modal;
        // Modality has to be set before show() to take effect. show() is used in place of exec(),
        // which would hold the test here until the dialog closed.
        modal.setWindowModality(Qt::ApplicationModal);
        modal.show();
        QCOMPARE(QApplication::activeModalWidget(), &modal);
        QPointer<TDovrPreview> p = TDovrPreview::QuickRep1Preview(three);
        QVERIFY(QTest::qWaitForWindowExposed(p));
        systemClick(blocked);
        QCOMPARE(blockedClicks, 1);  // the modal window blocks the others
        // Sent the same way as the blocked click, so page 2 proves that the preview gets
        // window-level input while the dialog is up.
        systemClick(control<QToolButton>(p, "ToolButton7"));
        QCOMPARE(previewOf(p)->pageNumber(), 2);
        modal.close();
        QVERIFY(p && p->isVisible());
        systemClick(control<QToolButton>(p, "ToolButton7"));
        QCOMPARE(previewOf(p)->pageNumber(), 3);
        p->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!p);
    }

    // 打印 asks for the printer through the seam and prints every page;
    // the setup goes through the seam's page setup.
    void printing()
    {
        ScriptedSeam seam;
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
        TDovrPreview *p = TDovrPreview::QuickRep1Preview(three);
        // Printing goes to a file in the temporary directory, so no device is needed and the pages
        // can be read back.
        p->printer()->setOutputFormat(QPrinter::PdfFormat);
        p->printer()->setOutputFileName(pdf);

        // Each answer is scripted before its click, because the button's handler asks while
        // mouseClick is still running.
        seam.answerPageSetup(true);
        QTest::mouseClick(control<QToolButton>(p, "ToolButton10"), Qt::LeftButton);
        VERIFY_SEAM(seam);

        // A refused dialog must leave no file; this comes before the accepted one, which creates
        // it.
        seam.answerPrintDialog(false);
        QTest::mouseClick(control<QToolButton>(p, "ToolButton11"), Qt::LeftButton);
        VERIFY_SEAM(seam);
        QVERIFY(!QFile::exists(pdf));

        seam.answerPrintDialog(true);
        QTest::mouseClick(control<QToolButton>(p, "ToolButton11"), Qt::LeftButton);
        VERIFY_SEAM(seam);
        QVERIFY(p->isVisible());
        // All three pages come out although the preview is showing page 1.
        QCOMPARE(reporttest::pdfPages(pdf), 3);
        QVERIFY(reporttest::run(QStringLiteral("pdfinfo"), {pdf}).contains(QLatin1String("595 x 842")));
        // The last row is on page 3 and the title on page 1, so both ends of the report reached
        // the paper.
        QVERIFY(reporttest::has(reporttest::pdfText(pdf, 3), QStringLiteral("R100")));
        QVERIFY(reporttest::has(reporttest::pdfText(pdf, 1), QStringLiteral("列表标题")));
    }
};

// The moc output is included below because the Q_OBJECT class lives in this source file; without
// it the program doesn't link.
QTEST_MAIN(PreviewTest)
#include "tst_preview.moc"
