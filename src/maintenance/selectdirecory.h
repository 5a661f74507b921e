#pragma once
// The backup folder chooser.
#include "ui/form.h"

namespace Ui { class TselctdirectoryForm; }

class TselctdirectoryForm : public ui::Form {
    Q_OBJECT
public:
    explicit TselctdirectoryForm(QWidget *parent = nullptr);
    ~TselctdirectoryForm() override;

    Ui::TselctdirectoryForm *ui;
};

extern TselctdirectoryForm *selctdirectoryForm;
