/*
 * Shows forecast strips for the stations near a route as one finished picture, rendered when the
 * window is shown and reused for both the screen and the printer. The constructor builds the
 * toolbar and fixes the window size. Show then fills the picture, the list of stations drawn and
 * the copied table sources, which printing and the table button read later. Until it has run, the
 * picture is null and the station list is empty.
 */
#include "chart/route_view_window.h"

#include "chart/point_table_window.h"
#include "printing/print_bitmap.h"
#include "widgets/captioned_button.h"
#include "widgets/help_file.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The window keys no texts; its captions come in both languages where they are set.
const TextTable& RouteViewTexts()
{
    static const TextTable texts({});
    return texts;
}

}  // namespace

TRoutenform::TRoutenform(StartedState& started, MessageSink& messages, QWidget* parent)
    : QDialog(parent),
      started_(started),
      messages_(messages),
      texts_(RouteViewTexts()),
      toolBar_(new QToolBar(this)),
      image_(new QLabel(this))
{
    setObjectName(QStringLiteral("TRoutenform"));
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar_);
    image_->setObjectName(QStringLiteral("Image1"));
    image_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(image_, 1);
    BuildToolBar();
    // Applied only after BuildToolBar, so that the buttons exist when the language is set.
    texts_.Apply(WindowTexts::Selected());
    resize(started_.state.ScreenWidth, started_.state.ScreenHeight);
}

void TRoutenform::BuildToolBar()
{
    toolBar_->setMovable(false);
    connect(AddCaptionedButton(toolBar_, texts_, "HilfeButton", "help", "Hilfe"),
            &QToolButton::clicked, this,
            [this] { ShowHelp(this, started_, HelpTopic::RouteView); });
    connect(AddCaptionedButton(toolBar_, texts_, "DruckButton", "printer", "Drucker"),
            &QToolButton::clicked, this, &TRoutenform::Print);
    connect(AddCaptionedButton(toolBar_, texts_, "ZurueckButton", "return", "zurück"),
            &QToolButton::clicked, this, &QDialog::close);
    connect(AddCaptionedButton(toolBar_, texts_, "TextButton", "text", "Text"),
            &QToolButton::clicked, this, &TRoutenform::OpenTable);
}

QToolButton* TRoutenform::Button(const QString& objectName) const
{
    return toolBar_->findChild<QToolButton*>(objectName);
}

void TRoutenform::Open(RouteStationSlots& slots, const std::vector<bool>& ticked,
                       const PointTableSources& textSources)
{
    // Show has already drawn the picture and made the window visible; exec then only adds the wait
    // until it is closed.
    Show(slots, ticked, textSources);
    exec();
}

void TRoutenform::Show(RouteStationSlots& slots, const std::vector<bool>& ticked,
                       const PointTableSources& textSources)
{
    const Language language = texts_.CurrentLanguage();
    setWindowTitle(RouteViewDrawingCaption(language));
    // Copied, because the table button may ask for the sources long after this call has returned.
    textSources_ = textSources;
    // Indices into the forecast list, kept so that OpenTable can find the first station drawn.
    stations_ = RouteStripStations(slots, ticked);
    // The picture has the window's outer size, as the strips' layout is worked out for it.
    const QSize size(started_.state.ScreenWidth, started_.state.ScreenHeight);
    RouteStripScene scene = RouteStripSceneOf(started_.state, started_.settings, stations_);
    scene.language = language;
    picture_ = QImage(size, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the background must be filled before the strips are
    // drawn.
    picture_.fill(Qt::white);
    QPainter painter(&picture_);
    DrawRouteStrips(painter, size, scene);
    // The painter has to let go of the image before it is converted to a pixmap.
    painter.end();
    image_->setPixmap(QPixmap::fromImage(picture_));
    setWindowTitle(RouteViewCaption(language));
    show();
}

QString TRoutenform::PrintHeading() const
{
    return RouteViewPrintHeading(started_.state.edition, texts_.CurrentLanguage(),
                                 started_.state.ForecastTimeText);
}

void TRoutenform::Print()
{
    QPrinter printer;
    // A choice set by SetPrinterChoice replaces the system dialog. Either way the printer object
    // is the one handed to PrintBitmap, so what was selected on it applies to the printout.
    const bool chosen = choosePrinter_ ? choosePrinter_(printer, this)
                                       : QPrintDialog(&printer, this).exec() == QDialog::Accepted;
    if (!chosen)
        return;
    // The window takes no input while the job runs, which keeps Print from being started again
    // from its button. The override cursor is a stack in Qt, so each set needs its restore.
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    PrintBitmap(picture_, PrintHeading(), this, messages_, &printer);
    QApplication::restoreOverrideCursor();
    setEnabled(true);
}

void TRoutenform::OpenTable()
{
    // Calling front() on an empty vector is undefined, so without stations the button does
    // nothing.
    if (stations_.empty())
        return;
    const TStation* first = started_.state.ForecastList.Get(stations_.front());
    Tfrmpkttxt table(started_, this);
    table.Open(textSources_, *first);
}
