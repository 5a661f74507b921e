/*
 * Routes messages, modal windows, choosers, addresses and printer dialogs through one replaceable
 * object. The shortcuts ask seam() at each call, which returns the installed object or else the
 * real one, so a change made by setSeam counts from the next call. The real one builds its
 * choosers with makeChooser and runs them through chosen, which also frees them. showNonModal
 * works on the window directly and does not pass through the seam.
 */
#include "seam.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPushButton>
#include <QTreeView>

namespace ui {

Seam::~Seam() = default;

namespace {

// An active modal window goes before the active window, so a box opened without a parent belongs
// to the window that blocks the others. The result is null when no window is active.
QWidget *ownerFor(QWidget *parent)
{
    if (parent)
        return parent;
    if (QWidget *m = QApplication::activeModalWidget())
        return m;
    return QApplication::activeWindow();
}

QMessageBox::Icon boxIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Error:
        return QMessageBox::Critical;
    case MsgIcon::Exclamation:
        return QMessageBox::Warning;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// The file list's sizes and dates in the default locale (the file system
// model writes them in the machine's).
class LocaleFileColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex &index, int role) const override
    {
        auto *files = qobject_cast<QFileSystemModel *>(sourceModel());
        // In Qt's file system model column 1 is the size and column 3 the date of change. Other
        // columns and roles keep the model's own answer, and so does a folder's size.
        if (files && role == Qt::DisplayRole && (index.column() == 1 || index.column() == 3)) {
            // The file model knows only its own indexes, so the proxy's index is mapped before it
            // is asked.
            const QModelIndex source = mapToSource(index);
            if (index.column() == 3)
                return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
            if (!files->isDir(source))
                return QLocale().formattedDataSize(files->size(source));
        }
        return QIdentityProxyModel::data(index, role);
    }
};

// Takes over the dialog and deletes it, so the path is copied out first. Cancelling gives an empty
// text, and value(0) does the same for an empty selection.
QString chosen(QFileDialog *d)
{
    const bool ok = d->exec() == QDialog::Accepted;
    const QString path = ok ? d->selectedFiles().value(0) : QString();
    delete d;
    return path;
}

// Runs real Qt dialogs; each call blocks until the person answers, and a missing parent is filled
// in by ownerFor.
class RealSeam : public Seam {
public:
    MsgResult message(QWidget *parent, const QString &text, const QString &title, MsgIcon icon,
                      MsgButtons buttons) override
    {
        // Starts without buttons and adds them one by one, so that each can carry its own Chinese
        // text whatever the locale.
        QMessageBox box(boxIcon(icon), title, text, QMessageBox::NoButton, ownerFor(parent));
        QPushButton *ok = box.addButton(QMessageBox::Ok);
        ok->setText(QString::fromUtf8("确定"));
        if (buttons == MsgButtons::OkCancel) {
            QPushButton *cancel = box.addButton(QMessageBox::Cancel);
            cancel->setText(QString::fromUtf8("取消"));
            // Escape and the title bar's close button count as this button, so leaving the
            // question unanswered means Cancel.
            box.setEscapeButton(cancel);
        } else {
            box.setEscapeButton(ok);
        }
        box.setDefaultButton(ok);
        box.exec();
        // A box with one button reports Ok however it was closed; with two, everything but a click
        // on 确定 is Cancel.
        return box.clickedButton() == ok ? MsgResult::Ok
               : buttons == MsgButtons::Ok ? MsgResult::Ok
                                           : MsgResult::Cancel;
    }

    int showModal(QDialog *window) override { return window->exec(); }

    QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter) override
    {
        return chosen(makeChooser(ownerFor(parent), ChooserKind::OpenFile, caption, dir, filter));
    }

    QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter) override
    {
        return chosen(makeChooser(ownerFor(parent), ChooserKind::SaveFile, caption, dir, filter));
    }

    QString folderName(QWidget *parent, const QString &caption, const QString &dir) override
    {
        return chosen(makeChooser(ownerFor(parent), ChooserKind::Folder, caption, dir));
    }

    bool openUrl(const QUrl &url) override { return QDesktopServices::openUrl(url); }

    bool printDialog(QWidget *parent, QPrinter *printer) override
    {
        QPrintDialog d(printer, ownerFor(parent));
        return d.exec() == QDialog::Accepted;
    }

    bool pageSetupDialog(QWidget *parent, QPrinter *printer) override
    {
        QPageSetupDialog d(printer, ownerFor(parent));
        return d.exec() == QDialog::Accepted;
    }
};

RealSeam &realSeam()
{
    // Created at the first use and kept until the program ends, so the reference stays valid for
    // callers.
    static RealSeam s;
    return s;
}

// Null stands for the real seam. The pointer is only borrowed: whoever installs an object keeps it
// alive until another or nullptr is set.
Seam *g_seam = nullptr;

} // namespace

QFileDialog *makeChooser(QWidget *parent, ChooserKind kind, const QString &caption,
                         const QString &dir, const QString &filter)
{
    QString start = dir;
    // Qt takes the last part of a path that is no folder as a file name, so a missing folder is
    // replaced here. With the current folder /work, "docs" becomes /work/docs if that folder
    // exists and /work if nothing is there.
    if (kind != ChooserKind::SaveFile && !dir.isEmpty()) {
        const QFileInfo info(QDir::current(), dir);
        if (!info.isFile())
            start = info.isDir() ? info.absoluteFilePath() : QDir::currentPath();
    }
    auto *d = new QFileDialog(parent, caption, start, filter);
    // Must come before the next steps: the proxy model and the tree view belong to Qt's own
    // dialog, and a native one uses neither.
    d->setOption(QFileDialog::DontUseNativeDialog);
    // The dialog is the proxy's parent, so both are freed together.
    d->setProxyModel(new LocaleFileColumns(d));
    // Size, type and date show whole ("64.0 KiB", not "64...iB").
    if (auto *list = d->findChild<QTreeView *>(QStringLiteral("treeView")))
        for (int c = 1; c < 4; ++c)
            list->header()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    switch (kind) {
    case ChooserKind::OpenFile:
        d->setFileMode(QFileDialog::ExistingFile);
        break;
    case ChooserKind::SaveFile:
        d->setAcceptMode(QFileDialog::AcceptSave);
        // AnyFile accepts a name that does not exist yet, which a save needs; ExistingFile above
        // would refuse it.
        d->setFileMode(QFileDialog::AnyFile);
        break;
    case ChooserKind::Folder:
        d->setFileMode(QFileDialog::Directory);
        d->setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    return d;
}

Seam &seam()
{
    return g_seam ? *g_seam : realSeam();
}

void setSeam(Seam *s)
{
    g_seam = s;
}

MsgResult showMessage(const QString &text, MsgIcon icon, MsgButtons buttons, const QString &title,
                      QWidget *parent)
{
    return seam().message(parent, text, title, icon, buttons);
}

QString cannotOpenMessage(const QUrl &url)
{
    const QString what = url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile())
                                           : url.toString();
    return QString::fromUtf8("无法打开“%1”，请检查是否安装了打开它的程序！").arg(what);
}

bool openDocument(const QUrl &url, QWidget *parent)
{
    if (seam().openUrl(url))
        return true;
    showMessage(cannotOpenMessage(url), MsgIcon::Exclamation, MsgButtons::Ok,
                QString::fromUtf8(kMessageTitle), parent);
    return false;
}

QString applicationTitle()
{
    QString t = QGuiApplication::applicationDisplayName();
    if (t.isEmpty())
        t = QCoreApplication::applicationName();
    return t;
}

void showErrorBox(const QString &text, QWidget *parent)
{
    seam().message(parent, text, applicationTitle(), MsgIcon::Error, MsgButtons::Ok);
}

void showNonModal(QWidget *window)
{
    QWidget *modal = QApplication::activeModalWidget();
    // Nothing is moved when the window is itself the modal one or already its child.
    if (modal && modal != window && window->parentWidget() != modal) {
        // setParent clears the window flag and would embed the window in its new parent, so the
        // flags are saved first and put back with Qt::Window. From then on the modal window owns
        // it and deletes it when destroyed.
        const Qt::WindowFlags flags = window->windowFlags();
        window->setParent(modal);
        window->setWindowFlags(flags | Qt::Window);
    } else if (!window->isWindow()) {
        window->setWindowFlags(window->windowFlags() | Qt::Window);
    }
    // Set before show because Qt applies a change of modality only when a window is next shown;
    // the flag changes above hide the window too, so show must follow them.
    window->setWindowModality(Qt::NonModal);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace ui
