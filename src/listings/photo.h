#pragma once
// The enlarged photo viewer of the listing window, and the picture control
// that it and the listing window's preview use.
#include "ui/form.h"
#include <QImage>
#include <QLabel>

namespace Ui { class TphotoForm; }

// A picture stretched over the control; reports double clicks. Without a
// picture it shows its own text.
class TPhotoImage : public QLabel {
    Q_OBJECT
public:
    explicit TPhotoImage(QWidget *parent = nullptr);
    void setPicture(const QImage &image);
    void clearPicture();
    bool hasPicture() const { return !m_image.isNull(); }
    QImage picture() const { return m_image; }
    // The text shown while no picture is loaded.
    void setEmptyText(const QString &text);

signals:
    void DblClick();

protected:
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    QImage m_image;
    QString m_emptyText;
};

class TphotoForm : public ui::Form {
    Q_OBJECT
public:
    explicit TphotoForm(QWidget *parent = nullptr);
    ~TphotoForm() override;

    // The picture of the viewer's image (Image1).
    void setPicture(const QImage &image);

private:
    Ui::TphotoForm *ui;
};

extern ui::Instance<TphotoForm> photoForm;
