#pragma once
// The backup folder chooser: serves the backup window only.
#include "ui/form.h"

namespace Ui { class TselctdirectoryForm; }

class TselctdirectoryForm : public ui::Form {
    Q_OBJECT
public:
    explicit TselctdirectoryForm(QWidget *parent = nullptr);
    ~TselctdirectoryForm() override;

    // Lets the person pick a folder, starting at the backup window's folder;
    // the choice goes into the backup window's folder box, a cancel leaves
    // it as it was. True when a folder was chosen.
    bool ChooseFolder();

private:
    Ui::TselctdirectoryForm *ui;
};

extern ui::Instance<TselctdirectoryForm> selctdirectoryForm;
