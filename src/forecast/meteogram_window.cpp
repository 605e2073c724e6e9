/*
 * Shows one station's time series as a picture that is drawn off screen, put into a label and used
 * again for printing. Show stores the station and then draws; a resize draws again from the same
 * stored pointer, so the picture follows the window. Redraw is the one place that fills the
 * picture, and Print and the text button work on what the last Show and Redraw left behind.
 */
#include "forecast/meteogram_window.h"

#include "base/main_menu_texts.h"
#include "data/drawing_font.h"
#include "data/graph_helpers.h"
#include "forecast/meteogram.h"
#include "forecast/meteogram_texts.h"
#include "printing/print_bitmap.h"
#include "widgets/captioned_button.h"
#include "widgets/help_file.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QResizeEvent>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

TFMeteogr::TFMeteogr(StartedState& started, MessageSink& messages, QWidget* parent)
    : QDialog(parent),
      started_(started),
      messages_(messages),
      texts_(MeteogramTexts()),
      toolBar_(new QToolBar(this)),
      heading_(new QLabel(this)),
      pictureLabel_(new QLabel(this))
{
    setObjectName(QStringLiteral("TFMeteogr"));
    setModal(true);
    texts_.Caption(this, QStringLiteral("time series"), QStringLiteral("Wetterablauf"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* top = new QHBoxLayout;
    top->addWidget(toolBar_);
    top->addWidget(heading_, 1);
    layout->addLayout(top);
    layout->addWidget(pictureLabel_, 1);
    // The picture is as large as the window and may be cut at the bottom; it must not make
    // the window grow.
    pictureLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    pictureLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pictureLabel_->setStyleSheet(QStringLiteral("background: white;"));

    toolBar_->setMovable(false);
    QToolButton* help = AddButton("HilfeButton", "help", "Hilfe");
    connect(help, &QToolButton::clicked, this,
            [this] { ShowHelp(this, started_, HelpTopic::Meteogram); });
    // Another mouse button opens the help at its contents.
    help->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(help, &QWidget::customContextMenuRequested, this,
            [this] { ShowHelp(this, started_, HelpTopic::Contents); });
    connect(AddButton("DruckButton", "print", "Drucken"), &QToolButton::clicked, this,
            &TFMeteogr::Print);
    connect(AddButton("Returnbutton", "return", "zurück"), &QToolButton::clicked, this,
            &QDialog::close);
    connect(AddButton("TextButton", "information as text", "Anzeige als Text"),
            &QToolButton::clicked, this, &TFMeteogr::ShowAsText);

    resize(started_.state.ScreenWidth, started_.state.ScreenHeight);
}

QToolButton* TFMeteogr::AddButton(const char* name, const char* english, const char* german)
{
    return AddCaptionedButton(toolBar_, texts_, name, english, german);
}

// Null when the tool bar has no button of that name.
QToolButton* TFMeteogr::Button(const QString& objectName) const
{
    return toolBar_->findChild<QToolButton*>(objectName);
}

void TFMeteogr::Open(const TStation& point, bool forecastMode)
{
    Show(point, forecastMode);
    // The window is already visible and drawn here; exec adds the waiting until it is closed.
    exec();
}

void TFMeteogr::Show(const TStation& point, bool forecastMode)
{
    // The station is stored before show(), because showing can deliver a resize event that already
    // runs Redraw. The explicit Redraw at the end covers a window that was visible at the same
    // size, where no resize event comes.
    point_ = &point;
    forecastMode_ = forecastMode;
    // Comes before Redraw, which asks texts_ for the language of the drawing.
    texts_.Apply(WindowTexts::Selected());
    heading_->setFont(DrawingFont(MeteogramFontPoints(ScreenPixelsPerInch())));
    heading_->setText(MeteogramHeading(point, started_.settings.GradMin));
    show();
    Redraw();
}

void TFMeteogr::Redraw()
{
    // Without a station, as before the first Show, a resize leaves the picture null, and Print
    // checks for that.
    if (point_ == nullptr)
        return;
    // The picture is 10 rows shorter than the window: a height of 600 gives 590. At least one
    // pixel each way remains, since an image of size zero is null and cannot be painted on.
    picture_ = QImage(std::max(width(), 1), std::max(height() - 10, 1), QImage::Format_RGB32);
    picture_.fill(Qt::white);
    MeteogramScene scene = MeteogramSceneOf(started_.state, started_.settings, *point_,
                                            forecastMode_, texts_.CurrentLanguage());
    scene.fontPoints = MeteogramFontPoints(ScreenPixelsPerInch());
    QPainter painter(&picture_);
    // The drawing gets the full window size, not the picture's, so whatever falls into the last 10
    // rows is cut off.
    DrawMeteogram(painter, size(), scene);
    painter.end();
    pictureLabel_->setPixmap(QPixmap::fromImage(picture_));
}

void TFMeteogr::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Redraw();
}

QString TFMeteogr::PrintHeading() const
{
    if (point_ == nullptr)
        return QString();
    return MeteogramPrintHeading(started_.state.edition, texts_.CurrentLanguage(), forecastMode_,
                                 started_.state.ForecastTimeText, point_->Name);
}

void TFMeteogr::Print()
{
    if (picture_.isNull())
        return;
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A disabled window takes no clicks or keys, so no second printout can be started from it
    // while this one runs. Override cursors are stacked, so the one set above needs its restore
    // below.
    setEnabled(false);
    PrintBitmap(picture_, PrintHeading(), this, messages_, &printer);
    setEnabled(true);
    QApplication::restoreOverrideCursor();
}

void TFMeteogr::ShowAsText()
{
    // The warning below comes when either the callback or the station is missing.
    if (openTextView_ && point_ != nullptr) {
        openTextView_(*point_);
        return;
    }
    messages_.Warning(
        MainMenuTexts().Text(QStringLiteral("NotAvailable"), texts_.CurrentLanguage()));
}
