// The chart window's printout: the chart as the window draws it, under its heading.
#include "chart/chart_window.h"

#include "printing/chart_heading.h"
#include "printing/print_bitmap.h"

#include <QApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

QImage TFKarte::ChartPicture(bool printing)
{
    // Drawn anew rather than grabbed from the screen, which would carry the rubber band and
    // the fields standing on the chart.
    QImage picture(UpdateBackground().size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    Draw(painter, printing);
    return picture;
}

void TFKarte::Print()
{
    const QImage picture = ChartPicture(true);
    const QString heading = ChartPrintHeading();

    QPrinter printer;
    const bool chosen = choosePrinter_ ? choosePrinter_(printer, this)
                                       : QPrintDialog(&printer, this).exec() == QDialog::Accepted;
    if (!chosen)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    PrintBitmap(picture, heading, this, messages_, &printer);
    QApplication::restoreOverrideCursor();
    canvas_->update();
}

QString TFKarte::ChartPrintHeading() const
{
    ChartHeadingInput heading;
    heading.edition = started_.state.edition;
    heading.language = CurrentLanguage();
    heading.forecast = time_.kind != DataKind::Observations;
    heading.forecastTimeText = started_.state.ForecastTimeText;
    heading.shownTime =
        time_.ShownTime.isValid() ? time_.ShownTime : time_.StepTime(time_.CurrentStep);
    heading.elementText = status_[1]->text();
    return PrintHeading(heading);
}
