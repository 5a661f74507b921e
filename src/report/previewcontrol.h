#pragma once
// The preview control: shows one page of a prepared report at a zoom.
#include "preparedreport.h"
#include <QAbstractScrollArea>

namespace report {

class PreviewControl : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit PreviewControl(QWidget *parent = nullptr);

    // The output shown (the preview's "printer object"); shows page 1.
    void setOutput(PreparedReportPtr output);
    PreparedReportPtr output() const { return m_output; }

    int zoom() const { return m_zoom; }  // percent
    // Applies 2 to 2000; any other request is ignored.
    void setZoom(int percent);
    void zoomToFit();    // the whole page height
    void zoomToWidth();  // the page width

    int pageCount() const { return m_output ? m_output->pageCount() : 0; }
    int pageNumber() const { return m_page; }  // 1-based, 0 without pages
    // Applies 1 to the page count; any other request is ignored.
    void setPageNumber(int page);

    static constexpr int kMinZoom = 2;
    static constexpr int kMaxZoom = 2000;

signals:
    void zoomChanged(int percent);
    void pageChanged(int page);

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QSizeF pageSize() const;
    QSize scaledPageSize() const;
    void updateScrollBars();

    PreparedReportPtr m_output;
    int m_zoom = 100;
    int m_page = 0;
    static constexpr int kGap = 10;
};

} // namespace report
