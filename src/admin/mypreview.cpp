/*
 * Shows a prepared report in its own window, with zooming, page turning, printer setup and
 * printing. QuickRep1Preview creates the window, hands it the output and shows it without waiting.
 * The preview control holds the output and the page number, so most buttons only pass a request on
 * to it. The printer is created on first use and then kept, so setup and printing work on the same
 * object, and its page layout follows the report's.
 */
#include "mypreview.h"
#include "ui_mypreview.h"
#include "report/previewcontrol.h"
#include "ui/seam.h"
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>

ui::Instance<TDovrPreview> DovrPreview;

namespace {

enum class Glyph { FitHeight, FitWidth, ActualSize, First, Prior, Next, Last, Setup, Print };

// The toolbar pictures, drawn rather than loaded.
QIcon glyphIcon(Glyph g)
{
    // The coordinates below are pixels on this 24 by 24 canvas, the same size the constructor
    // gives the buttons' icons.
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(40, 40, 40);
    p.setPen(QPen(ink, 1.5));
    // Draws a white sheet with an outline, then takes the brush away again so that shapes drawn
    // later, such as the ellipse of Setup, are not filled.
    auto page = [&](const QRectF &r) {
        p.setBrush(Qt::white);
        p.drawRect(r);
        p.setBrush(Qt::NoBrush);
    };
    // x is the tip, and dir tells on which side the base lies. triangle(8, 1) has its tip at 8 and
    // its base at 15, so it points left; triangle(16, -1) runs from 16 back to 9 and points right.
    auto triangle = [&](double x, double dir) {
        QPainterPath path;
        path.moveTo(x, 12);
        path.lineTo(x + 7 * dir, 6);
        path.lineTo(x + 7 * dir, 18);
        path.closeSubpath();
        p.fillPath(path, ink);
    };
    // Drawn from back to front: the body, from y 9 to 17, covers the lower edge of the upper
    // sheet, which ends at 10, and the lower sheet, from 14 to 21, lies over the body.
    auto printer = [&] {
        page(QRectF(7, 3, 10, 7));
        p.setBrush(QColor(180, 180, 180));
        p.drawRoundedRect(QRectF(3, 9, 18, 8), 2, 2);
        p.setBrush(Qt::NoBrush);
        page(QRectF(7, 14, 10, 7));
    };
    switch (g) {
    case Glyph::FitHeight:
        page(QRectF(6, 2, 12, 20));
        p.drawLine(QPointF(12, 5), QPointF(12, 19));
        p.drawLine(QPointF(9, 8), QPointF(12, 5));
        p.drawLine(QPointF(15, 8), QPointF(12, 5));
        p.drawLine(QPointF(9, 16), QPointF(12, 19));
        p.drawLine(QPointF(15, 16), QPointF(12, 19));
        break;
    case Glyph::FitWidth:
        page(QRectF(2, 5, 20, 14));
        p.drawLine(QPointF(5, 12), QPointF(19, 12));
        p.drawLine(QPointF(8, 9), QPointF(5, 12));
        p.drawLine(QPointF(8, 15), QPointF(5, 12));
        p.drawLine(QPointF(16, 9), QPointF(19, 12));
        p.drawLine(QPointF(16, 15), QPointF(19, 12));
        break;
    // The braces limit the font to this case; without them the later labels would jump over its
    // initialisation, which C++ does not allow.
    case Glyph::ActualSize: {
        page(QRectF(3, 3, 18, 18));
        QFont f = p.font();
        f.setPixelSize(9);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(3, 3, 18, 18), Qt::AlignCenter, QStringLiteral("1:1"));
        break;
    }
    case Glyph::First:
        p.fillRect(QRectF(5, 6, 2, 12), ink);
        triangle(8, 1);
        triangle(14, 1);
        break;
    case Glyph::Prior: triangle(8, 1); break;
    case Glyph::Next: triangle(16, -1); break;
    case Glyph::Last:
        triangle(10, -1);
        triangle(16, -1);
        p.fillRect(QRectF(17, 6, 2, 12), ink);
        break;
    case Glyph::Setup:
        printer();
        p.setPen(QPen(QColor(0, 90, 180), 2));
        p.drawEllipse(QRectF(15, 15, 7, 7));
        break;
    case Glyph::Print: printer(); break;
    }
    return QIcon(pm);
}

} // namespace

TDovrPreview::TDovrPreview(QWidget *parent) : ui::Form(parent), ui(new Ui::TDovrPreview)
{
    ui->setupUi(this);
    // Closing deletes the window, so an instance must come from new, and a pointer to it must not
    // be used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowMinimizeButtonHint);

    const std::pair<QToolButton *, Glyph> icons[] = {
        {ui->ToolButton1, Glyph::FitHeight}, {ui->ToolButton2, Glyph::FitWidth},
        {ui->ToolButton3, Glyph::ActualSize}, {ui->ToolButton5, Glyph::First},
        {ui->ToolButton6, Glyph::Prior},     {ui->ToolButton7, Glyph::Next},
        {ui->ToolButton8, Glyph::Last},      {ui->ToolButton10, Glyph::Setup},
        {ui->ToolButton11, Glyph::Print}};
    for (const auto &[button, glyph] : icons) {
        button->setIcon(glyphIcon(glyph));
        button->setIconSize(QSize(24, 24));
    }

    ui::on(ui->ToolButton1, &QToolButton::clicked, this, &TDovrPreview::ToolButton1Click);
    ui::on(ui->ToolButton2, &QToolButton::clicked, this, &TDovrPreview::ToolButton2Click);
    ui::on(ui->ToolButton3, &QToolButton::clicked, this, &TDovrPreview::ToolButton3Click);
    ui::on(ui->ToolButton5, &QToolButton::clicked, this, &TDovrPreview::ToolButton5Click);
    ui::on(ui->ToolButton6, &QToolButton::clicked, this, &TDovrPreview::ToolButton6Click);
    ui::on(ui->ToolButton7, &QToolButton::clicked, this, &TDovrPreview::ToolButton7Click);
    ui::on(ui->ToolButton8, &QToolButton::clicked, this, &TDovrPreview::ToolButton8Click);
    ui::on(ui->ToolButton10, &QToolButton::clicked, this, &TDovrPreview::ToolButton10Click);
    ui::on(ui->ToolButton11, &QToolButton::clicked, this, &TDovrPreview::ToolButton11Click);
    ui::on(ui->BitBtn1, &QPushButton::clicked, this, &TDovrPreview::BitBtn1Click);
    ui::on(ui->TrackBar1, &QSlider::valueChanged, this, &TDovrPreview::TrackBar1Change);

    // Runs after the track bar is connected, so a change of value made there also reaches
    // TrackBar1Change and sets the zoom.
    FormCreate();
}

TDovrPreview::~TDovrPreview()
{
    // Only the instance held in the global clears it. A preview made by QuickRep1Preview is a
    // separate window, and its closing must leave the global alone.
    if (DovrPreview.existing() == this)
        DovrPreview = nullptr;
    delete ui;
}

void TDovrPreview::FormCreate()
{
    // Starts at a third of the range. TrackBar1Change doubles the value, so a maximum of 150 would
    // give the value 50 and a zoom of 100.
    ui->TrackBar1->setValue(ui->TrackBar1->maximum() / 3);
}

TDovrPreview *TDovrPreview::QuickRep1Preview(report::PreparedReportPtr output)
{
    auto *preview = new TDovrPreview(nullptr);
    preview->setOutput(std::move(output));
    // Adds the maximized flag to the current state and keeps the flags already set.
    preview->setWindowState(preview->windowState() | Qt::WindowMaximized);
    ui::showNonModal(preview);
    return preview;
}

void TDovrPreview::setOutput(report::PreparedReportPtr output)
{
    // Only a printer that already exists is adjusted here; one created later takes the layout in
    // printer(). The layout has to be read before the output is moved into the control below.
    if (output && m_printer) {
        QPageLayout layout = output->pageLayout;
        // The minimum goes to zero first, because QPageLayout in its standard mode does not accept
        // margins below the minimum.
        layout.setMinimumMargins(QMarginsF());
        layout.setMargins(QMarginsF());
        m_printer->setPageLayout(layout);
    }
    ui->QRPreview1->setOutput(std::move(output));
}

report::PreparedReportPtr TDovrPreview::output() const
{
    return ui->QRPreview1->output();
}

QPrinter *TDovrPreview::printer()
{
    // Created on the first request and kept for the life of the window, which owns it; callers
    // only borrow the pointer. Without an output the printer keeps its own default layout until
    // setOutput brings one.
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setFullPage(true);
        if (const auto out = output()) {
            QPageLayout layout = out->pageLayout;
            layout.setMinimumMargins(QMarginsF());
            layout.setMargins(QMarginsF());
            m_printer->setPageLayout(layout);
        }
    }
    return m_printer.get();
}

void TDovrPreview::TrackBar1Change()
{
    ui->QRPreview1->setZoom(2 * ui->TrackBar1->value());
}

void TDovrPreview::ToolButton1Click()
{
    ui->QRPreview1->zoomToFit();
}

void TDovrPreview::ToolButton2Click()
{
    ui->QRPreview1->zoomToWidth();
}

void TDovrPreview::ToolButton3Click()
{
    ui->QRPreview1->setZoom(100);
}

void TDovrPreview::ToolButton5Click()
{
    ui->QRPreview1->setPageNumber(1);
}

void TDovrPreview::ToolButton6Click()
{
    int page = ui->QRPreview1->pageNumber() - 1;
    // Page numbers start at 1: stepping back from page 1 gives 0, which is put back to 1.
    if (page == 0)
        page = 1;
    ui->QRPreview1->setPageNumber(page);
}

void TDovrPreview::ToolButton7Click()
{
    ui->QRPreview1->setPageNumber(ui->QRPreview1->pageNumber() + 1);
}

void TDovrPreview::ToolButton8Click()
{
    ui->QRPreview1->setPageNumber(ui->QRPreview1->pageCount());
}

void TDovrPreview::ToolButton10Click()
{
    ui::seam().pageSetupDialog(this, printer());
}

void TDovrPreview::ToolButton11Click()
{
    // Tested before printer() is called, so without a report no printer is created and no dialog
    // appears.
    const auto out = output();
    if (!out)
        return;
    QPrinter *p = printer();
    if (!ui::seam().printDialog(this, p))
        return;
    // A false result means printing could not start; the preview stays open, so the user can try
    // again.
    if (!out->print(p))
        ui::showErrorBox(QStringLiteral("打印机错误：无法开始打印。"), this);
}

void TDovrPreview::BitBtn1Click()
{
    close();
}
