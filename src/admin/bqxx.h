#pragma once
// The about box: a picture, the software's lines and five link labels.
#include "ui/form.h"

namespace Ui { class TbqxxForm; }

class TbqxxForm : public ui::Form {
    Q_OBJECT
public:
    explicit TbqxxForm(QWidget *parent = nullptr);
    ~TbqxxForm() override;

    // The link labels: the web site, then four mail addresses.
    void Label6Click();
    void Label7Click();
    void Label8Click();
    void Label9Click();
    void Label10Click();

    // The target a link label opens.
    static QString LinkTarget(int link);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Ui::TbqxxForm *ui;
    void openLink(int link);
};

extern ui::Instance<TbqxxForm> bqxxForm;
