#pragma once
// The wait window of the compaction and the cleanup: borderless, shown
// without waiting and closed by whoever showed it.
#include "ui/form.h"

namespace Ui { class TysgcForm; }

class TysgcForm : public ui::Form {
    Q_OBJECT
public:
    explicit TysgcForm(QWidget *parent = nullptr);
    ~TysgcForm() override;

    // Sets the caption and the panel text, shows the window and paints it
    // at once.
    void ShowWait(const QString &caption, const QString &text);
    void CloseWait();
    QString PanelText() const;

private:
    Ui::TysgcForm *ui;
};

extern ui::Instance<TysgcForm> ysgcForm;

// Shows ysgcForm for the life of a scope (closed on every way out).
class WaitWindowScope {
public:
    WaitWindowScope(const QString &caption, const QString &text);
    ~WaitWindowScope();
    WaitWindowScope(const WaitWindowScope &) = delete;
    WaitWindowScope &operator=(const WaitWindowScope &) = delete;
};
