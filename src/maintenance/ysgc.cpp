/*
 * Shows a small window while the calling code works on the same thread. WaitWindowScope pairs
 * ShowWait with CloseWait, so an exception closes the window as well.
 */
#include "ysgc.h"
#include "ui_ysgc.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

ui::Instance<TysgcForm> ysgcForm;

TysgcForm::TysgcForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TysgcForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(size());
}

TysgcForm::~TysgcForm()
{
    delete ui;
}

void TysgcForm::ShowWait(const QString &caption, const QString &text)
{
    setWindowTitle(caption);
    ui->Panel1->setText(text);
    // Subtracting half the window's own size from the screen's centre gives the top-left corner
    // that centres it.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    setWindowModality(Qt::NonModal);
    show();
    raise();
    // The caller goes straight on to its work without returning to the event loop, so painting is
    // forced here.
    repaint();
    QCoreApplication::processEvents();
}

void TysgcForm::CloseWait()
{
    hide();
}

QString TysgcForm::PanelText() const
{
    return ui->Panel1->text();
}

WaitWindowScope::WaitWindowScope(const QString &caption, const QString &text)
{
    if (ysgcForm)
        ysgcForm->ShowWait(caption, text);
}

WaitWindowScope::~WaitWindowScope()
{
    if (ysgcForm)
        ysgcForm->CloseWait();
}
