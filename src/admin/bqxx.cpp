/*
 * Fills the about box and makes five plain labels act as links. A label has no click signal, so
 * each gets this form as its event filter; a left button release there runs the matching
 * LabelNClick, which passes its link number to openLink. The labels in the constructor and in
 * eventFilter, the handlers and kLinks must all keep the same order, because the index alone ties
 * them together.
 */
#include "bqxx.h"
#include "ui_bqxx.h"

#include "app/pictures.h"
#include "app/windowframe.h"
#include "ui/seam.h"

#include <QMouseEvent>
#include <QPixmap>
#include <QUrl>

ui::Instance<TbqxxForm> bqxxForm;

namespace {
// Texts and targets of the link labels.
struct Link {
    // Both strings are UTF-8 bytes and are decoded with fromUtf8 where they are used.
    const char *text;
    const char *target;
};
const Link kLinks[5] = {
    {"公司网站：www.quorvel.example", "http://www.quorvel.example/"},
    {"销售咨询：sales@quorvel.example", "mailto:sales@quorvel.example"},
    {"技术支持：support@quorvel.example", "mailto:support@quorvel.example"},
    {"售后服务：service@quorvel.example", "mailto:service@quorvel.example"},
    {"意见建议：info@quorvel.example", "mailto:info@quorvel.example"},
};
} // namespace

TbqxxForm::TbqxxForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TbqxxForm)
{
    ui->setupUi(this);
    shell::fixedDialogFrame(this, 600, 500);
    // The start-up picture without its status line.
    ui->Image1->setPixmap(
        QPixmap::fromImage(pictures::picture(QStringLiteral("splash.jpg")).copy(0, 0, 500, 180)));
    QLabel *labels[5] = {ui->Label6, ui->Label7, ui->Label8, ui->Label9, ui->Label10};
    for (int i = 0; i < 5; ++i) {
        labels[i]->setText(QString::fromUtf8(kLinks[i].text));
        labels[i]->installEventFilter(this);
    }
}

TbqxxForm::~TbqxxForm()
{
    delete ui;
}

QString TbqxxForm::LinkTarget(int link)
{
    // Valid numbers are 0 to 4; 5 or -1 gives an empty string instead of reading past kLinks.
    if (link < 0 || link >= 5)
        return QString();
    return QString::fromUtf8(kLinks[link].target);
}

void TbqxxForm::openLink(int link)
{
    ui::openDocument(QUrl(LinkTarget(link)), this);
}

void TbqxxForm::Label6Click() { openLink(0); }
void TbqxxForm::Label7Click() { openLink(1); }
void TbqxxForm::Label8Click() { openLink(2); }
void TbqxxForm::Label9Click() { openLink(3); }
void TbqxxForm::Label10Click() { openLink(4); }

bool TbqxxForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // Position i here belongs to labels[i] below: a release on Label8 matches at i = 2, runs
        // Label8Click and so opens kLinks[2].
        void (TbqxxForm::*handlers[5])() = {&TbqxxForm::Label6Click, &TbqxxForm::Label7Click,
                                            &TbqxxForm::Label8Click, &TbqxxForm::Label9Click,
                                            &TbqxxForm::Label10Click};
        QObject *labels[5] = {ui->Label6, ui->Label7, ui->Label8, ui->Label9, ui->Label10};
        for (int i = 0; i < 5; ++i) {
            if (watched == labels[i]) {
                ui::guarded([&] { (this->*handlers[i])(); });
                // The release is used up here; other events, and other buttons, go on to the base
                // class.
                return true;
            }
        }
    }
    return ui::Form::eventFilter(watched, event);
}
