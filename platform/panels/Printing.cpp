// Printing a panel: one job through the print dialog, laid out by the print attributes.

#include "platform/panels/RuntimeImpl.h"
#include "platform/panels/TestDriver.h"

#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace panels {

// The settings stay in the runtime and apply to every later PrintPanel. The value is checked
// before the attribute, so 2 for an unknown attribute gives kErrBadValue.
int SetPrintAttribute(int attribute, int value)
{
    Runtime& r = R();
    if (value != 0 && value != 1)
        return kErrBadValue;
    switch (attribute) {
    case ATTR_PRINT_COLOR:
        r.printColor = value;
        return kNoError;
    case ATTR_PRINT_SCALE_TO_PAGE:
        r.printScale = value;
        return kNoError;
    case ATTR_PRINT_ORIENTATION:
        r.printOrientation = value;
        return kNoError;
    default:
        return kErrBadAttribute;
    }
}

namespace {

// Draws the panel's picture on the printer's page.
bool Render(QPrinter& printer, const QImage& shot, bool color, bool scaleToPage)
{
    // The picture itself is turned grey, so the result does not depend on the printer's colour
    // mode alone.
    QImage img = color ? shot : shot.convertToFormat(QImage::Format_Grayscale8);
    QPainter g;
    if (!g.begin(&printer))
        return false;
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    QSizeF size;
    if (scaleToPage) {
        // Grows or shrinks the picture until one side fills the page: 800 x 600 on a page of 4800
        // x 6800 pixels becomes 4800 x 3600.
        size = QSizeF(img.size()).scaled(page.size(), Qt::KeepAspectRatio);
    } else {
        // Keeps the panel's size on paper: at 1200 dots per inch f is 12.5, so 400 pixels become
        // 5000, still about 4.2 inches.
        const double f = printer.resolution() / 96.0;  // panels are drawn at 96 pixels per inch
        size = QSizeF(img.width() * f, img.height() * f);
    }
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.drawImage(QRectF(QPointF(0, 0), size), img);
    // Ending the painter completes the output, so its result counts as the result of the job.
    return g.end();
}

} // namespace

int PrintPanel(int panel)
{
    Panel* p = FindPanel(panel);
    if (!p)
        return kErrBadPanelHandle;
    Runtime& r = R();
    PrintRecord job;
    job.panel = panel;
    job.panelNumber = p->number;
    job.color = r.printColor;
    job.scaleToPage = r.printScale;
    job.orientation = r.printOrientation;
    // Taken before any dialog opens. It also builds the window of a panel that was never
    // displayed, which the print dialog below needs as its parent.
    const QImage shot = GrabPanel(panel);

    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(job.orientation == VAL_LANDSCAPE ? QPageLayout::Landscape
                                                                : QPageLayout::Portrait);
    printer.setColorMode(job.color ? QPrinter::Color : QPrinter::GrayScale);
    printer.setDocName(p->title.empty() ? QStringLiteral("Panel") : QString::fromStdString(p->title));

    if (r.driver) {
        const std::optional<std::string> pdf = r.driver->onPrint(job);
        // No path from the driver means the user cancelled; the job is recorded in that case as
        // well.
        if (!pdf) {
            job.result = kErrCancelled;
        } else {
            job.pdfPath = *pdf;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(*pdf));
            job.result = Render(printer, shot, job.color != 0, job.scaleToPage != 0) ? kNoError : kErrFailure;
        }
        r.driver->recordPrint(job);
        return job.result;
    }

    // The dialog changes this same printer, so a page layout chosen there is the one Render reads.
    // Colour conversion and scaling still follow the job's attributes.
    QPrintDialog dlg(&printer, p->window);
    if (dlg.exec() != QDialog::Accepted)
        return kErrCancelled;
    return Render(printer, shot, job.color != 0, job.scaleToPage != 0) ? kNoError : kErrFailure;
}

} // namespace panels
