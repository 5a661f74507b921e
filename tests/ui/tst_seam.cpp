// The seam: the scripted seam's rules, the guard of handlers, the real
// seam's dialogs, and windows shown without waiting beside a modal one.
#include "common/scriptedseam.h"
#include "ui/form.h"
#include "ui/seam.h"
#include "db/value.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A form whose FormClose only counts, so a test can tell a window closed once from one closed
// twice or never shown. Its object name and class name differ only in the first letter's case;
// expectModal is tried with both spellings.
class CountingForm : public ui::Form {
    Q_OBJECT
public:
    CountingForm()
    {
        setObjectName(QStringLiteral("countingForm"));
        ok = new QPushButton(QStringLiteral("ok"), this);
        // Setting a modal result is what ends ShowModal, so a click on ok closes the form as
        // Accepted.
        connect(ok, &QPushButton::clicked, this, [this] { setModalResult(QDialog::Accepted); });
    }
    int closes = 0;
    QPushButton *ok;

protected:
    void FormClose() override { ++closes; }
};

// Runs f once the next modal window is up (real seam).
void whenModal(std::function<void(QWidget *)> f)
{
    // Call whenModal before the call that blocks: the ticks are delivered by the modal window's
    // own event loop. The lambda keeps a copy of f, but whatever f captured by reference must
    // outlive that loop.
    auto *t = new QTimer;
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [t, f] {
        if (QWidget *m = QApplication::activeModalWidget()) {
            // Stopped before f runs, because f may process events itself and another tick would
            // call it again. deleteLater is used since the timer is still emitting timeout here.
            t->stop();
            t->deleteLater();
            f(m);
        }
    });
    t->start();
}

} // namespace

class TestSeam : public QObject {
    Q_OBJECT
private slots:
    // The guard test compares the error box's title with this name, so it is set once before the
    // other slots run.
    void initTestCase() { QApplication::setApplicationDisplayName(QStringLiteral("测试程序")); }

    void expectedMessagesAreAnswered()
    {
        // While a ScriptedSeam exists, the ui calls are answered by it. The tests that build none
        // get real windows, so its lifetime decides which seam a test uses.
        ScriptedSeam seam;
        seam.expectMessage(QStringLiteral("确定删除吗？"), ui::MsgIcon::Question,
                           ui::MsgResult::Cancel);
        // No answer is given here, and the call below, made without a button set, returns Ok.
        seam.expectMessage(QStringLiteral("保存成功！"), ui::MsgIcon::Exclamation);
        QCOMPARE(ui::showMessage(QStringLiteral("确定删除吗？"), ui::MsgIcon::Question,
                                 ui::MsgButtons::OkCancel),
                 ui::MsgResult::Cancel);
        QCOMPARE(ui::showMessage(QStringLiteral("保存成功！"), ui::MsgIcon::Exclamation),
                 ui::MsgResult::Ok);
        QCOMPARE(seam.messages().at(1).title, QStringLiteral("提示信息"));
        VERIFY_SEAM(seam);
    }

    void unexpectedCallsFail_data()
    {
        // The number selects the case in the switch below, so rows and cases must be kept in step.
        QTest::addColumn<int>("scenario");
        QTest::newRow("message with nothing expected") << 0;
        QTest::newRow("other text") << 1;
        QTest::newRow("other icon") << 2;
        QTest::newRow("modal where a message is expected") << 3;
        QTest::newRow("expectation left unused") << 4;
        QTest::newRow("wrong window") << 5;
    }
    void unexpectedCallsFail()
    {
        QFETCH(int, scenario);
        ScriptedSeam seam;
        CountingForm form;
        const QString q = QStringLiteral("确定吗？");
        switch (scenario) {
        case 0:
            // Deterministic answer: Cancel where there is one.
            QCOMPARE(ui::showMessage(q, ui::MsgIcon::Question, ui::MsgButtons::OkCancel),
                     ui::MsgResult::Cancel);
            break;
        // The texts differ only in the closing question mark, so this row holds only if texts are
        // compared in full. The unmatched call still returns Cancel.
        case 1:
            seam.expectMessage(q, ui::MsgIcon::Question);
            QCOMPARE(ui::showMessage(QStringLiteral("确定吗"), ui::MsgIcon::Question,
                                     ui::MsgButtons::OkCancel),
                     ui::MsgResult::Cancel);
            break;
        case 2:
            seam.expectMessage(q, ui::MsgIcon::Question);
            ui::showMessage(q, ui::MsgIcon::Exclamation, ui::MsgButtons::OkCancel);
            break;
        // A modal show must not use up a message expectation: the form stays hidden, Rejected
        // comes back and one expectation is still pending.
        case 3:
            seam.expectMessage(q, ui::MsgIcon::Question);
            QCOMPARE(form.ShowModal(), int(QDialog::Rejected));
            QVERIFY(!form.isVisible());
            QCOMPARE(seam.pending(), 1);
            break;
        // An unused expectation is no failure while the test could still meet it, so failures() is
        // empty here and only verifyDone() below reports it.
        case 4:
            seam.expectMessage(q, ui::MsgIcon::Question);
            QVERIFY(seam.failures().isEmpty());
            break;
        // The callback would return 1, which is QDialog::Accepted, so getting Rejected shows it
        // was not run. With closes at 0, the close handler was not run either.
        case 5:
            seam.expectModal(QStringLiteral("fyxxForm"), [](QDialog *) { return 1; });
            QCOMPARE(form.ShowModal(), int(QDialog::Rejected));
            QCOMPARE(form.closes, 0);
            break;
        }
        // Whatever the scenario, misuse is recorded and not thrown, so the test reaches this point
        // and finds both a failed check and a report text.
        QVERIFY(!seam.verifyDone());
        QVERIFY(!seam.report().isEmpty());
    }

    void modalCallbackRunsWhileShown()
    {
        ScriptedSeam seam;
        CountingForm form;
        bool shownDuringCallback = false;
        // This callback leaves the window open and only returns a result; the seam then closes the
        // form with it, which gives the first FormClose.
        seam.expectModal(QStringLiteral("countingForm"), [&](QDialog *w) {
            shownDuringCallback = w->isVisible();
            return int(QDialog::Accepted);
        });
        // Matched by class name too; the callback closes the window itself.
        seam.expectModal(QStringLiteral("CountingForm"), [&](QDialog *w) {
            // The click sets Accepted before the callback returns, so ShowModal gives 1 and the 42
            // is ignored. The cast holds because the only window shown in this test is a
            // CountingForm.
            static_cast<CountingForm *>(w)->ok->click();
            return 42;
        });
        QCOMPARE(form.ShowModal(), int(QDialog::Accepted));
        QVERIFY(shownDuringCallback);
        QVERIFY(!form.isVisible());
        QCOMPARE(form.closes, 1);
        QCOMPARE(form.ShowModal(), int(QDialog::Accepted));
        // Two shows make two closes: returning 42 from a window that had already closed itself
        // must not run FormClose again.
        QCOMPARE(form.closes, 2);
        VERIFY_SEAM(seam);
    }

    void choosersAndDesktop()
    {
        ScriptedSeam seam;
        seam.answerOpenFile(QStringLiteral("/tmp/a.jpg"));
        seam.answerFolder(QString());
        seam.answerPrintDialog(true);
        QCOMPARE(ui::seam().openFileName(nullptr, {}, {}, {}), QStringLiteral("/tmp/a.jpg"));
        QCOMPARE(ui::seam().folderName(nullptr, {}, {}), QString());
        QVERIFY(ui::seam().printDialog(nullptr, nullptr));
        QVERIFY(ui::seam().openUrl(QUrl::fromLocalFile(QStringLiteral("/x/readme.htm"))));
        // The scripted seam records the address and reports success, and openUrl needs no answer
        // set up beforehand.
        QCOMPARE(seam.openedUrls(), QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/x/readme.htm"))});
        VERIFY_SEAM(seam);
    }

    // An error ends the handler with the default error box; what the
    // handler did before stays done.
    void guardEndsHandlerWithErrorBox_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("db::Error") << 0;
        QTest::newRow("conversion of a box text") << 1;
        QTest::newRow("std::exception") << 2;
    }
    void guardEndsHandlerWithErrorBox()
    {
        QFETCH(int, kind);
        QString text = QStringLiteral("磁盘已满");
        // The expected text is taken from the conversion error itself, so the test does not depend
        // on its wording. The handler later converts the same "1.2." and must produce the same
        // message.
        if (kind == 1) {
            try {
                db::textToFloat(QStringLiteral("1.2."));
                QFAIL("\"1.2.\" converted");
            } catch (const db::Error &e) {
                text = e.message();
            }
        }
        // Another exception's own text is a library's English: the box says
        // the handler failed, the text goes to the log.
        if (kind == 2)
            text = QStringLiteral("操作失败：程序内部出错。");
        ScriptedSeam seam;
        seam.expectErrorBox(text);
        QPushButton button;
        int before = 0, after = 0;
        // A local class cannot carry Q_OBJECT, and needs none, since run is connected by member
        // pointer. The counters are pointers so that the test can read them after the click.
        struct Handler : QObject {
            int *before, *after;
            int kind;
            QString text;
            void run()
            {
                ++*before;
                if (kind == 0)
                    throw db::Error(text);
                if (kind == 1)
                    db::textToFloat(QStringLiteral("1.2."));
                if (kind == 2)
                    throw std::runtime_error("basic_string::_M_create");
                // Reached only if nothing was thrown, so after must stay 0 for each of the three
                // kinds.
                ++*after;
            }
        } h;
        h.before = &before;
        h.after = &after;
        h.kind = kind;
        h.text = text;
        // ui::on puts the guard around run. With a plain connect the exception would pass through
        // Qt's signal delivery, which Qt does not support.
        ui::on(&button, &QPushButton::clicked, &h, &Handler::run);
        button.click();
        QCOMPARE(before, 1);
        QCOMPARE(after, 0);
        QCOMPARE(seam.messages().size(), 1);
        QCOMPARE(seam.messages().at(0).title, QStringLiteral("测试程序"));
        VERIFY_SEAM(seam);
    }

    // The real seam opens a real message box.
    void realSeamShowsMessageBox()
    {
        QString seenText, seenTitle;
        QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
        int buttons = 0;
        whenModal([&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            if (!box)
                return;
            // Everything is read before the click, because the click ends the box's loop and lets
            // showMessage return.
            seenText = box->text();
            seenTitle = box->windowTitle();
            seenIcon = box->icon();
            buttons = int(box->buttons().size());
            box->button(QMessageBox::Ok)->click();
        });
        const ui::MsgResult r = ui::showMessage(QStringLiteral("删除后将不能恢复，确定删除吗？"),
                                                ui::MsgIcon::Question, ui::MsgButtons::OkCancel);
        QCOMPARE(r, ui::MsgResult::Ok);
        QCOMPARE(seenText, QStringLiteral("删除后将不能恢复，确定删除吗？"));
        QCOMPARE(seenTitle, QStringLiteral("提示信息"));
        QCOMPARE(seenIcon, QMessageBox::Question);
        QCOMPARE(buttons, 2);
    }

    // With the real seam a window's modal show returns its result when it
    // closes, and the close handler runs once.
    void realSeamShowsModalWindow()
    {
        CountingForm form;
        whenModal([&](QWidget *w) {
            if (w == &form)
                form.setModalResult(QDialog::Accepted);
        });
        QCOMPARE(form.ShowModal(), int(QDialog::Accepted));
        QCOMPARE(form.closes, 1);
    }

    // A window shown without waiting while a modal window runs takes input;
    // a plain top-level window is blocked.
    void nonModalWindowBesideModal()
    {
        CountingForm modal;
        // Made on the heap without a parent because it deletes itself on close; the QPointer below
        // turns null when that happens.
        auto *preview = new QDialog;
        preview->setAttribute(Qt::WA_DeleteOnClose);
        auto *pbutton = new QPushButton(QStringLiteral("打印"), preview);
        new QVBoxLayout(preview);
        preview->layout()->addWidget(pbutton);
        QWidget blocked;
        auto *bbutton = new QPushButton(QStringLiteral("x"), &blocked);
        bbutton->resize(80, 30);
        int previewClicks = 0, blockedClicks = 0;
        connect(pbutton, &QPushButton::clicked, [&] { ++previewClicks; });
        connect(bbutton, &QPushButton::clicked, [&] { ++blockedClicks; });
        bool previewOpenAfter = false;
        QPointer<QDialog> guard(preview);

        whenModal([&](QWidget *) {
            ui::showNonModal(preview);
            blocked.show();
            (void)QTest::qWaitForWindowExposed(preview);
            (void)QTest::qWaitForWindowExposed(&blocked);
            // The click goes to the native window and not to the widget, so that it passes through
            // Qt's modal blocking. Positions are therefore relative to the window, hence mapTo.
            QTest::mouseClick(pbutton->window()->windowHandle(), Qt::LeftButton, {},
                              pbutton->mapTo(preview, pbutton->rect().center()));
            // The button is a direct child of the window, so its geometry is already in window
            // coordinates: 80 by 30 at the origin gives the centre (39, 14).
            QTest::mouseClick(blocked.windowHandle(), Qt::LeftButton, {},
                              bbutton->geometry().center());
            modal.setModalResult(QDialog::Accepted);
        });
        QCOMPARE(modal.ShowModal(), int(QDialog::Accepted));
        QCoreApplication::processEvents();
        // Read after the modal loop has ended and pending events have run, to show that the
        // preview outlives the modal window.
        previewOpenAfter = guard && guard->isVisible();
        QCOMPARE(previewClicks, 1);
        QCOMPARE(blockedClicks, 0);
        QVERIFY(previewOpenAfter);
        QVERIFY(guard->windowModality() == Qt::NonModal);
        guard->close();
        // Closing only posts the deletion, and no event loop is running here to carry it out, so
        // it is delivered by hand before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guard.isNull());
    }

    // Esc presses the cancel button and does nothing without one; Enter
    // presses the focused button, else the default button.
    void escapeAndEnter()
    {
        CountingForm form;
        auto *edit = new QLineEdit(&form);
        auto *cancel = new QPushButton(QStringLiteral("取消"), &form);
        auto *save = new QPushButton(QStringLiteral("保存"), &form);
        auto *lay = new QVBoxLayout(&form);
        lay->addWidget(edit);
        lay->addWidget(cancel);
        lay->addWidget(save);
        int cancels = 0, saves = 0;
        connect(cancel, &QPushButton::clicked, [&] { ++cancels; });
        connect(save, &QPushButton::clicked, [&] { ++saves; });
        form.show();
        // Key focus needs an active window; without this wait setFocus might not take effect
        // before the keys are sent.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        edit->setFocus();

        // A plain QDialog would reject itself on Esc; this form has no cancel button yet and must
        // stay open.
        QTest::keyClick(edit, Qt::Key_Escape);
        QVERIFY(form.isVisible());
        QCOMPARE(form.closes, 0);
        form.setCancelButton(cancel);
        QTest::keyClick(edit, Qt::Key_Escape);
        QCOMPARE(cancels, 1);

        QTest::keyClick(edit, Qt::Key_Return);  // no default button: nothing
        // The sum is still 1 from the Esc above. QDialog would normally let Enter press an
        // auto-default button, and here none may react.
        QCOMPARE(saves + cancels, 1);
        save->setDefault(true);
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(saves, 1);
        // save is still the default button, but focus wins: cancels goes from 1 to 2 while saves
        // stays at 1.
        cancel->setFocus();
        QTest::keyClick(cancel, Qt::Key_Return);
        QCOMPARE(cancels, 2);
        QCOMPARE(saves, 1);
        QVERIFY(form.isVisible());
    }
};

// Creates the QApplication that the widgets need and runs the slots. The moc output is included
// below because the Q_OBJECT classes are defined in a source file.
QTEST_MAIN(TestSeam)
#include "tst_seam.moc"
