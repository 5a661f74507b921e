/*
 * Builds the frameless start-up window and centres it on the primary screen.
 */
#include "splash.h"
#include "ui_splash.h"

#include "pictures.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

TsplashForm *splashForm = nullptr;

TsplashForm::TsplashForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TsplashForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setFixedSize(500, 228);
    ui->Image1->setPixmap(QPixmap::fromImage(pictures::picture(QStringLiteral("splash.jpg"))));
    // move takes the top-left corner, so half the size fixed above is subtracted: a centre of
    // (959, 519) gives (710, 406).
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TsplashForm::~TsplashForm()
{
    delete ui;
}
