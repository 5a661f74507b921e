#pragma once
// The print preview: pages through a prepared report, zooms, sets up the
// printer and prints. Every preview owns the pages it shows and frees itself
// when closed.
#include "report/preparedreport.h"
#include "ui/form.h"
#include <memory>

namespace Ui { class TDovrPreview; }
class QPrinter;

class TDovrPreview : public ui::Form {
    Q_OBJECT
public:
    explicit TDovrPreview(QWidget *parent = nullptr);
    ~TDovrPreview() override;

    // The report hand-over: a new preview on the prepared output, shown
    // without waiting (usable also over a modal window).
    static TDovrPreview *QuickRep1Preview(report::PreparedReportPtr output);

    // Sets the output shown by the preview control (shows page 1).
    void setOutput(report::PreparedReportPtr output);
    report::PreparedReportPtr output() const;
    // The printer the setup chooses and 打印 prints on.
    QPrinter *printer();

    void FormCreate();
    void TrackBar1Change();
    void ToolButton1Click();
    void ToolButton2Click();
    void ToolButton3Click();
    void ToolButton5Click();
    void ToolButton6Click();
    void ToolButton7Click();
    void ToolButton8Click();
    void ToolButton10Click();
    void ToolButton11Click();
    void BitBtn1Click();

private:
    Ui::TDovrPreview *ui;
    std::unique_ptr<QPrinter> m_printer;
};

// The start-up instance; never shown.
extern ui::Instance<TDovrPreview> DovrPreview;
