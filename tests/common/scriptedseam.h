#pragma once
// A scripted seam for tests: install it, script what the person answers, run
// the code, then check that the script was used up.
//
//   ScriptedSeam seam;   // installed until it goes out of scope
//   seam.expectMessage("删除后将不能恢复，确定删除吗？", ui::MsgIcon::Question,
//                      ui::MsgResult::Ok);
//   seam.expectModal("fyxxForm", [](QDialog *w) { ...; return QDialog::Accepted; });
//   ... run the handler ...
//   VERIFY_SEAM(seam);
//
// Expectations are used in the order they were given, whatever their kind.
// A message is matched by its exact text and icon (and title when given). An
// unexpected call is recorded as a failure and answered deterministically:
// a message with Cancel (Ok when it has only Ok), a modal show with
// QDialog::Rejected without showing the window, a chooser with the empty
// text (cancelled), a print or page-setup dialog with false.
//
// A modal callback runs while the window is shown (non-modally, so the test
// can type and click); when the callback returns with the window still open,
// the window is closed with the callback's result (its close handler runs);
// when the callback closed it, its own result is returned.
#include "ui/seam.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtTest>
#include <functional>

class ScriptedSeam : public ui::Seam {
public:
    ScriptedSeam();
    ~ScriptedSeam() override;

    // Scripting.
    void expectMessage(const QString &text, ui::MsgIcon icon,
                       ui::MsgResult answer = ui::MsgResult::Ok, const QString &title = QString());
    // The application's default error box (showErrorBox) with this text.
    void expectErrorBox(const QString &text);
    // nameOrClass: the window's object name or class name (with or without
    // its namespace).
    void expectModal(const QString &nameOrClass, std::function<int(QDialog *)> callback);
    void answerOpenFile(const QString &path);   // empty: cancelled
    void answerSaveFile(const QString &path);
    void answerFolder(const QString &path);
    void answerPrintDialog(bool accept);
    void answerPageSetup(bool accept);
    void setOpenUrlResult(bool ok) { m_openUrlResult = ok; }

    // What happened.
    struct Message {
        QString text;
        QString title;
        ui::MsgIcon icon;
        ui::MsgButtons buttons;
    };
    QList<Message> messages() const { return m_messages; }
    QList<QUrl> openedUrls() const { return m_urls; }
    QStringList failures() const { return m_failures; }
    int pending() const { return int(m_script.size()); }

    // True when every expectation was used and nothing unexpected happened;
    // report() tells what went wrong.
    bool verifyDone() const;
    QString report() const;
    // Forgets the script and the failures.
    void reset();

    // ui::Seam
    ui::MsgResult message(QWidget *parent, const QString &text, const QString &title,
                          ui::MsgIcon icon, ui::MsgButtons buttons) override;
    int showModal(QDialog *window) override;
    QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter) override;
    QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter) override;
    QString folderName(QWidget *parent, const QString &caption, const QString &dir) override;
    bool openUrl(const QUrl &url) override;
    bool printDialog(QWidget *parent, QPrinter *printer) override;
    bool pageSetupDialog(QWidget *parent, QPrinter *printer) override;

private:
    enum class Kind { Message, Modal, OpenFile, SaveFile, Folder, Print, PageSetup };
    struct Step {
        Kind kind = Kind::Message;
        QString text;   // message text, window name, chooser answer
        QString title;  // message title (empty: not checked)
        bool checkTitle = false;
        ui::MsgIcon icon = ui::MsgIcon::None;
        ui::MsgResult answer = ui::MsgResult::Ok;
        bool accept = false;
        std::function<int(QDialog *)> callback;
    };
    static Step step(Kind kind, const QString &text = QString());
    static QString kindName(Kind k);
    static QString describe(const Step &s);
    // The next step when it is of this kind; records a failure otherwise.
    bool take(Kind kind, const QString &what, Step *step);
    void fail(const QString &text);

    QList<Step> m_script;
    QList<Message> m_messages;
    QList<QUrl> m_urls;
    QStringList m_failures;
    bool m_openUrlResult = true;
};

QString iconName(ui::MsgIcon icon);

// Fails the running test function when the script was not used up exactly.
#define VERIFY_SEAM(seam) QVERIFY2((seam).verifyDone(), qPrintable((seam).report()))
