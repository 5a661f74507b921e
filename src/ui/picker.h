#pragma once
// Base of the small modal pickers (agent, facilities): a grid over one
// dataset, 确定 and 取消, and a result written into the box of the window
// that opened it.
//
// The caller opens the picker for one of its target values (TargetField)
// with the box that receives the choice; a TargetField outside the
// picker's value set writes nothing. The dataset is open only while the
// picker is shown: 确定, 取消 and closing the window close it.
#include "form.h"
#include "dbgrid.h"
#include <QPointer>
#include <functional>

class QLineEdit;
namespace db { class Dataset; }

namespace ui {

class Picker : public Form {
    Q_OBJECT
public:
    // Whose box receives the choice; 0 after creation, set by every caller
    // and kept afterwards.
    int TargetField = 0;

    // True when the value is one of this picker's targets.
    bool isTarget(int value) const { return value >= m_firstTarget && value <= m_lastTarget; }

    // 确定 (BitBtn2): the picker's own.
    virtual void BitBtn2Click() = 0;
    // 取消 (BitBtn3): closes the dataset and the window; no box is written.
    void BitBtn3Click();

protected:
    Picker(int firstTarget, int lastTarget, QWidget *parent = nullptr);

    // Wires the picker's controls: the grid over the dataset with its
    // layout, 确定 (also a double click when okOnDoubleClick) and 取消.
    void setUpPicker(DBGrid *grid, QAbstractButton *ok, QAbstractButton *cancel, db::Dataset *dataset,
                     const GridLayout &layout, bool okOnDoubleClick);

    // Shows the picker modally for a target and its receiving box.
    int showFor(int target, QLineEdit *box);
    // The receiving box of this showing (nullptr outside the value set).
    QLineEdit *receivingBox() const;
    // Writes the result into the receiving box (its change handler runs).
    void deliver(const QString &text);

    db::Dataset *pickerDataset() const { return m_dataset; }

    void FormClose() override;

private:
    int m_firstTarget;
    int m_lastTarget;
    db::Dataset *m_dataset = nullptr;
    QPointer<QLineEdit> m_box;
};

// A box that opens its picker: a double click always, a click only while
// the box is empty (blanks count as empty). The opener runs under guarded().
void installPickerOpener(QLineEdit *box, std::function<void()> open);

} // namespace ui
