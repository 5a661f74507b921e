#include "startup.h"

#include "rights.h"
#include "settings.h"
#include "splash.h"
#include <QCoreApplication>
#include <QEventLoop>
#include "tolvanerDM.h"
#include "ui/form.h"
#include "ui/inifile.h"
#include "ui/inputmethod.h"
#include "ui/seam.h"
#include "db/value.h"

#include "app/changemm.h"
#include "app/login.h"
#include "app/main.h"
#include "app/relogin.h"
#include "app/srf.h"
#include "admin/bmgl.h"
#include "admin/bmxx.h"
#include "admin/bqxx.h"
#include "admin/cssz.h"
#include "admin/csszs.h"
#include "admin/czysz.h"
#include "admin/gsxx.h"
#include "admin/gzrysingle.h"
#include "admin/htxx.h"
#include "admin/htyb.h"
#include "admin/mypreview.h"
#include "admin/xtjs.h"
#include "admin/xzgw.h"
#include "admin/xzss.h"
#include "admin/yggl.h"
#include "admin/ygxx.h"
#include "admin/ygxxreport.h"
#include "customers/khbmxx.h"
#include "customers/khcx.h"
#include "customers/khgl.h"
#include "customers/khxx.h"
#include "customers/khxxreport.h"
#include "customers/kycx.h"
#include "customers/ldjl.h"
#include "customers/ldjlreport.h"
#include "customers/ldtx.h"
#include "customers/xzkh.h"
#include "deals/cjgl.h"
#include "deals/cjxxreport.h"
#include "deals/fcxx.h"
#include "deals/qycx.h"
#include "deals/qyxx.h"
#include "deals/tchz.h"
#include "deals/tchzreport.h"
#include "deals/tcmx.h"
#include "deals/tcmxreport.h"
#include "deals/xzhtwb.h"
#include "deals/zhtj.h"
#include "followups/fygj.h"
#include "followups/fygjreport.h"
#include "followups/fygjxx.h"
#include "followups/gjcx.h"
#include "followups/kygj.h"
#include "followups/txgl.h"
#include "followups/txglreport.h"
#include "followups/txxx.h"
#include "listings/fycx.h"
#include "listings/fygl.h"
#include "listings/fyxx.h"
#include "listings/fyxxreport.h"
#include "listings/mdzt.h"
#include "listings/mdztreport.h"
#include "listings/photo.h"
#include "listings/zsfcx.h"
#include "maintenance/databackup.h"
#include "maintenance/datarestore.h"
#include "maintenance/selectdirecory.h"
#include "maintenance/sjql.h"
#include "maintenance/sjys.h"
#include "maintenance/ysgc.h"

#include <QApplication>
#include <QCoreApplication>

QString InputMethodName;

namespace {

bool g_ended = false;
bool g_loopRunning = false;
QList<QPair<QString, ui::Form *>> g_windows;
QList<std::function<void()>> g_clearGlobals;

// Creates one window: its global instance, its object name, its creation
// handler under the default error box.
template <typename W>
void create(W *&global, const char *instance)
{
    W *w = new W();
    global = w;
    w->setObjectName(QString::fromLatin1(instance));
    g_windows.append({QString::fromLatin1(instance), w});
    g_clearGlobals.append([&global] { global = nullptr; });
    if constexpr (requires { w->FormCreate(); })
        ui::guarded([w] { w->FormCreate(); });
}

void createWindows()
{
    create(LoginForm, "LoginForm");
    create(mainForm, "mainForm");
    create(fyglForm, "fyglForm");
    create(cjglForm, "cjglForm");
    create(fygjForm, "fygjForm");
    create(mdztForm, "mdztForm");
    create(khglForm, "khglForm");
    create(qycxForm, "qycxForm");
    create(khgjForm, "khgjForm");
    create(ldjlForm, "ldjlForm");
    create(fycxForm, "fycxForm");
    create(kycxForm, "kycxForm");
    create(txglForm, "txglForm");
    create(tcmxForm, "tcmxForm");
    create(tchzForm, "tchzForm");
    create(zhtjForm, "zhtjForm");
    create(csszForm, "csszForm");
    create(gsxxForm, "gsxxForm");
    create(htybForm, "htybForm");
    create(ygglForm, "ygglForm");
    create(fyxxForm, "fyxxForm");
    create(zsfcxForm, "zsfcxForm");
    create(qyxxForm, "qyxxForm");
    create(khxxForm, "khxxForm");
    create(csszsForm, "csszsForm");
    create(ygxxForm, "ygxxForm");
    create(DovrPreview, "DovrPreview");
    create(ygxxreportForm, "ygxxreportForm");
    create(bmglForm, "bmglForm");
    create(bmxxForm, "bmxxForm");
    create(htxxForm, "htxxForm");
    create(xzgwForm, "xzgwForm");
    create(xzssForm, "xzssForm");
    create(photoForm, "photoForm");
    create(fyxxreportForm, "fyxxreportForm");
    create(khbmxxForm, "khbmxxForm");
    create(khcxForm, "khcxForm");
    create(khxxreportForm, "khxxreportForm");
    create(fygjxxForm, "fygjxxForm");
    create(fygjreportForm, "fygjreportForm");
    create(xzkhForm, "xzkhForm");
    create(fcxxForm, "fcxxForm");
    create(xzhtwbForm, "xzhtwbForm");
    create(cjxxreportForm, "cjxxreportForm");
    create(mdztreportForm, "mdztreportForm");
    create(ldtxForm, "ldtxForm");
    create(ldjlreportForm, "ldjlreportForm");
    create(txxxForm, "txxxForm");
    create(txglreportForm, "txglreportForm");
    create(tcmxreportForm, "tcmxreportForm");
    create(tchzreportForm, "tchzreportForm");
    create(gjcxForm, "gjcxForm");
    create(czszForm, "czszForm");
    create(sjysForm, "sjysForm");
    create(sjqlForm, "sjqlForm");
    create(ysgcForm, "ysgcForm");
    create(restoreForm, "restoreForm");
    create(backupForm, "backupForm");
    create(selctdirectoryForm, "selctdirectoryForm");
    create(gzrysingleForm, "gzrysingleForm");
    create(xtjsForm, "xtjsForm");
    create(bqxxForm, "bqxxForm");
    create(changemmForm, "changemmForm");
    create(reloginForm, "reloginForm");
    create(srfForm, "srfForm");
}

QStringList boxes(const char *first, int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << QString::fromLatin1(first) + QString::number(i);
    return out;
}

} // namespace

QList<QPair<QString, QStringList>> InputMethodBoxes()
{
    auto l = [](std::initializer_list<const char *> names) {
        QStringList out;
        for (const char *n : names)
            out << QString::fromLatin1(n);
        return out;
    };
    return {
        {QStringLiteral("bmxxForm"), l({"Edit1", "Edit2"})},
        {QStringLiteral("cjglForm"), l({"Edit1", "Edit26"})},
        {QStringLiteral("csszsForm"), l({"Edit1"})},
        {QStringLiteral("fycxForm"), l({"Edit1"})},
        {QStringLiteral("fygjForm"), l({"Edit1", "Edit26"})},
        {QStringLiteral("fygjxxForm"), l({"Memo1"})},
        {QStringLiteral("fyglForm"), l({"Edit1"})},
        {QStringLiteral("fyxxForm"), l({"Edit3", "Edit4", "Edit13", "Edit14", "Edit16", "Edit18", "Edit19",
                                        "Edit20", "Edit21", "Edit22", "Memo1", "Memo2"})},
        {QStringLiteral("gjcxForm"), l({"Edit1", "Edit2"})},
        {QStringLiteral("gsxxForm"), boxes("Edit", 1, 5)},
        {QStringLiteral("gzrysingleForm"), l({"Edit1"})},
        {QStringLiteral("htxxForm"), l({"Edit1"})},
        {QStringLiteral("khcxForm"), l({"Edit5", "Edit6"})},
        {QStringLiteral("khgjForm"), l({"Edit1", "Edit26"})},
        {QStringLiteral("khglForm"), l({"Edit1"})},
        {QStringLiteral("khxxForm"), l({"Edit3", "Edit4", "Edit11", "Edit12", "Edit15", "Edit18", "Edit19",
                                        "Edit20", "Edit21", "Edit22", "Memo1", "Memo2"})},
        {QStringLiteral("kycxForm"), l({"Edit1"})},
        {QStringLiteral("ldjlForm"), l({"Edit1"})},
        {QStringLiteral("ldtxForm"), l({"Edit1", "Memo1"})},
        {QStringLiteral("mainForm"), l({"Edit1"})},
        {QStringLiteral("mdztForm"), l({"Edit1"})},
        {QStringLiteral("qycxForm"), l({"Edit1"})},
        {QStringLiteral("qyxxForm"), boxes("Edit", 2, 6) << QStringLiteral("Edit14")},
        {QStringLiteral("tchzForm"), l({"Edit1"})},
        {QStringLiteral("tcmxForm"), l({"Edit1"})},
        {QStringLiteral("txglForm"), l({"Edit1"})},
        {QStringLiteral("txxxForm"), l({"Memo1"})},
        {QStringLiteral("xzkhForm"), l({"Edit1"})},
        {QStringLiteral("ygglForm"), l({"Edit1"})},
        {QStringLiteral("ygxxForm"), boxes("Edit", 1, 6) << QStringLiteral("Memo1")},
        {QStringLiteral("zsfcxForm"), l({"Edit7", "Edit8"})},
    };
}

void ApplyInputMethod(const QString &name)
{
    const auto windows = startup::Windows();
    for (const auto &[window, names] : InputMethodBoxes()) {
        ui::Form *form = nullptr;
        for (const auto &w : windows) {
            if (w.first == window)
                form = w.second;
        }
        if (!form)
            continue;
        for (const QString &box : names) {
            if (QWidget *w = form->findChild<QWidget *>(box))
                ui::setInputMethodName(w, name);
        }
    }
}

namespace startup {

bool StartUp(const QString &programFolder, const QString &executablePath)
{
    g_ended = false;
    CurrentOperator.clear();
    settings::setProgramPaths(programFolder, executablePath);

    // 1. The application's title. Not the display name: the desktop would
    // append that to every window's caption.
    QCoreApplication::setApplicationName(QStringLiteral("Quorvel房产中介管理系统"));
    QApplication::setQuitOnLastWindowClosed(false);

    // 2. The splash, visible during the following steps.
    splashForm = new TsplashForm();
    splashForm->setObjectName(QStringLiteral("splashForm"));
    splashForm->show();
    splashForm->repaint();
    // Let the window system map and paint it; no input is handled yet.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    // 3. The data module; 4. its connection.
    tolvanerDMForm = new TtolvanerDMForm();
    try {
        tolvanerDMForm->mainADOC->close();
        tolvanerDMForm->mainADOC->open(settings::databasePath(), settings::databasePassword());
    } catch (const db::Error &e) {
        ui::showErrorBox(e.message());
        delete splashForm;
        splashForm = nullptr;
        delete tolvanerDMForm;
        tolvanerDMForm = nullptr;
        return false;
    }

    // 5. Every window, the login window first.
    createWindows();

    // 6. The input-method name; 7. its boxes.
    InputMethodName = ui::IniFile(settings::iniFilePath())
                          .readString(QString::fromLatin1(ui::kIniSection),
                                      QString::fromLatin1(ui::kIniInputKey), QString());
    ApplyInputMethod(InputMethodName);
    return true;
}

int Run(const QString &programFolder, const QString &executablePath)
{
    if (!StartUp(programFolder, executablePath))
        return 1;
    int rc = 0;
    LoginForm->show();
    if (!g_ended) {
        g_loopRunning = true;
        rc = QCoreApplication::exec();
        g_loopRunning = false;
    }
    ShutDown();
    return rc;
}

void ShutDown()
{
    for (int i = int(g_windows.size()) - 1; i >= 0; --i)
        delete g_windows[i].second;
    for (const auto &clear : g_clearGlobals)
        clear();
    g_windows.clear();
    g_clearGlobals.clear();
    delete splashForm;
    splashForm = nullptr;
    delete tolvanerDMForm;
    tolvanerDMForm = nullptr;
}

void EndProgram()
{
    g_ended = true;
    if (g_loopRunning)
        QCoreApplication::exit(0);
}

bool ProgramEnded()
{
    return g_ended;
}

QList<QPair<QString, ui::Form *>> Windows()
{
    return g_windows;
}

} // namespace startup
