/*
 * Shows a picture stretched over a label, or a substitute text when there is none, and wraps that
 * control in a viewer window.
 */
#include "photo.h"
#include "ui_photo.h"
#include <QMouseEvent>
#include <QPixmap>

ui::Instance<TphotoForm> photoForm;

TPhotoImage::TPhotoImage(QWidget *parent) : QLabel(parent)
{
    setScaledContents(true);
    setAlignment(Qt::AlignCenter);
    // An explicit minimum overrides the label's own size hint, so a large picture does not stop
    // the layout from shrinking the control.
    setMinimumSize(1, 1);
}

void TPhotoImage::setPicture(const QImage &image)
{
    m_image = image;
    if (image.isNull()) {
        clearPicture();
        return;
    }
    // clearPicture turns scaling off, so it is turned on again here.
    setScaledContents(true);
    setPixmap(QPixmap::fromImage(image));
}

void TPhotoImage::clearPicture()
{
    m_image = QImage();
    setPixmap(QPixmap());
    setScaledContents(false);
    setText(m_emptyText);
}

void TPhotoImage::setEmptyText(const QString &text)
{
    m_emptyText = text;
    // While a picture is showing, the text is only stored, since setting it would replace the
    // pixmap.
    if (m_image.isNull())
        setText(text);
}

void TPhotoImage::mouseDoubleClickEvent(QMouseEvent *e)
{
    QLabel::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton)
        emit DblClick();
}

TphotoForm::TphotoForm(QWidget *parent) : ui::Form(parent), ui(new Ui::TphotoForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint);
}

void TphotoForm::setPicture(const QImage &image)
{
    ui->Image1->setPicture(image);
}

TphotoForm::~TphotoForm()
{
    delete ui;
}
