#pragma once
// The follow-up report.
#include "ui/form.h"

namespace Ui { class TfygjreportForm; }
namespace db { class Dataset; }

// Previews the follow-up list of a dataset (its rows after the filter),
// the first column titled and bound to keyColumn ("房源编号" or "客户编号"),
// the summary "记录数：" and the count. An empty or closed list prints the
// headings and a count of 0.
void PrintFollowUpReport(db::Dataset *ds, const QString &keyColumn);

class TfygjreportForm : public ui::Form {
    Q_OBJECT
public:
    explicit TfygjreportForm(QWidget *parent = nullptr);
    ~TfygjreportForm() override;


private:
    Ui::TfygjreportForm *ui;
};

extern TfygjreportForm *fygjreportForm;
