#include "picker.h"
#include "db/dataset.h"
#include <QLineEdit>

namespace ui {

Picker::Picker(int firstTarget, int lastTarget, QWidget *parent)
    : Form(parent), m_firstTarget(firstTarget), m_lastTarget(lastTarget)
{
}

void Picker::setUpPicker(DBGrid *grid, QAbstractButton *ok, QAbstractButton *cancel, db::Dataset *dataset,
                         const GridLayout &layout, bool okOnDoubleClick)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    m_dataset = dataset;
    grid->setDataset(dataset);
    grid->setColumnLayout(layout);
    on(ok, &QAbstractButton::clicked, this, &Picker::BitBtn2Click);
    on(cancel, &QAbstractButton::clicked, this, &Picker::BitBtn3Click);
    if (okOnDoubleClick)
        on(grid, &DBGrid::DblClick, this, &Picker::BitBtn2Click);
    setCancelButton(cancel);
}

int Picker::showFor(int target, QLineEdit *box)
{
    TargetField = target;
    m_box = box;
    const int result = ShowModal();
    m_box = nullptr;
    return result;
}

QLineEdit *Picker::receivingBox() const
{
    return isTarget(TargetField) ? m_box.data() : nullptr;
}

void Picker::deliver(const QString &text)
{
    if (QLineEdit *box = receivingBox())
        box->setText(text);
}

void Picker::BitBtn3Click()
{
    if (m_dataset)
        m_dataset->close();
    close();
}

void Picker::FormClose()
{
    if (m_dataset)
        m_dataset->close();
}

} // namespace ui
