/*
 * Runs a modal choice from a grid and writes the result into the line edit that asked for it.
 * setUpPicker has to come before showFor, which stores the target and the box and blocks until the
 * window closes; deliver can write to the box only during that time.
 */
#include "picker.h"
#include "db/dataset.h"
#include "sharedroutines.h"
#include <QLineEdit>
#include <QMouseEvent>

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
    // Freezes the size the form has at this moment, so its layout must be finished before this
    // call.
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
    // Dropped after the showing, so a later deliver writes nothing.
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

// Covers closing by the title bar, which does not pass through BitBtn3Click.
void Picker::FormClose()
{
    if (m_dataset)
        m_dataset->close();
}

namespace {

class PickerOpener : public QObject {
public:
    PickerOpener(QLineEdit *box, std::function<void()> open)
        : QObject(box), m_box(box), m_open(std::move(open)) {}

    bool eventFilter(QObject *o, QEvent *e) override
    {
        const bool dbl = e->type() == QEvent::MouseButtonDblClick;
        const bool click = e->type() == QEvent::MouseButtonRelease;
        // The event type is tested first because the cast to QMouseEvent is valid only for mouse
        // events.
        if (o == m_box && (dbl || click) && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton
            && (dbl || trimBlanks(m_box->text()).isEmpty())) {
            guarded(m_open);
            // A double click is consumed, so the box does not select a word; a single click still
            // reaches it.
            return dbl;
        }
        return false;
    }

private:
    QLineEdit *m_box;
    std::function<void()> m_open;
};

} // namespace

void installPickerOpener(QLineEdit *box, std::function<void()> open)
{
    box->installEventFilter(new PickerOpener(box, std::move(open)));
}

} // namespace ui
