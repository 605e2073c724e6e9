/*
 * Shows the point table of one station beside a list of stations, and prints it. Show takes the
 * sources, fills the list and hands the first station to ShowStation, which writes the text into
 * table_; clicks and language changes lead there too. Printing reads the text back from table_, so
 * what is printed is what ShowStation wrote last. Row numbers in the list, indexes in items_ and
 * indexes in marks_ mean the same station and must be changed together.
 */
#include "chart/point_table_window.h"

#include "chart/point_table.h"
#include "printing/text_pages.h"
#include "widgets/captioned_button.h"
#include "widgets/help_file.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Room between the table and the box's edges.
constexpr int kTableMargin = 20;
// A table without a single step is not worth the paper.
constexpr int kShortestPrintedTable = 11;

QString EditionPrefix(Edition edition)
{
    switch (edition) {
        case Edition::LITORA:
            return QStringLiteral("KLD LITORA ");
        case Edition::NAVIRO:
            return QStringLiteral("KLD NAVIRO ");
        case Edition::VELIRA:
            return QStringLiteral("KLD MAREVA VELIRA ");
        default:
            return QStringLiteral("KLD MAREVA ");
    }
}

// A marked item's picture: a small red printer mark beside its name.
QIcon MarkIcon()
{
    QPixmap picture(12, 12);
    // A new QPixmap has undefined contents, so it has to be cleared before the dot is drawn.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setBrush(Qt::red);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(1, 1, 10, 10);
    return QIcon(picture);
}

}  // namespace

Tfrmpkttxt::Tfrmpkttxt(StartedState& started, QWidget* parent)
    : QDialog(parent),
      started_(started),
      texts_(PointTableTexts()),
      toolBar_(new QToolBar(this)),
      stations_(new QListWidget(this)),
      table_(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("Tfrmpkttxt"));
    // Makes the window block the others even when it is opened through Show alone, without exec().
    setWindowModality(Qt::ApplicationModal);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar_);
    auto* body = new QHBoxLayout;
    layout->addLayout(body, 1);

    auto* bar = new QVBoxLayout;
    auto* folder = new QLabel(QStringLiteral("Station"), this);
    folder->setObjectName(QStringLiteral("StationFolder"));
    bar->addWidget(folder);
    stations_->setObjectName(QStringLiteral("LookOut"));
    stations_->setFixedWidth(180);
    bar->addWidget(stations_, 1);
    body->addLayout(bar);
    // The click signal carries no modifier keys, so the state of Alt is asked for at that moment.
    connect(stations_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        ClickItem(stations_->row(item),
                  QApplication::keyboardModifiers().testFlag(Qt::AltModifier));
    });

    table_->setObjectName(QStringLiteral("Memo1"));
    table_->setReadOnly(true);
    table_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The columns line up only in a font of fixed pitch.
    QFont font(QStringLiteral("Courier New"));
    // If "Courier New" is not installed, this hint steers Qt towards another typewriter font.
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPixelSize(13);
    table_->setFont(font);
    table_->document()->setDocumentMargin(kTableMargin);
    body->addWidget(table_, 1);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar"));
    auto* hint = new QLabel(this);
    hint->setObjectName(QStringLiteral("PrintHint"));
    texts_.KeyedCaption(hint, QStringLiteral("Str8"));
    status->addWidget(hint);
    layout->addWidget(status);

    // The tool bar hands its buttons to texts_, so it is built before the texts are applied.
    BuildToolBar();
    texts_.Apply(WindowTexts::Selected());
    // The table is built in the language too.
    texts_.Text(
        [this](const QString&) {
            UpdateCaption();
            ShowStation(current_);
        },
        QString(), QString());
    resize(started_.state.ScreenWidth, started_.state.ScreenHeight);
}

void Tfrmpkttxt::BuildToolBar()
{
    toolBar_->setMovable(false);
    connect(AddCaptionedButton(toolBar_, texts_, "HilfeButton", "help", "Hilfe"),
            &QToolButton::clicked, this,
            [this] { ShowHelp(this, started_, HelpTopic::PointTable); });
    connect(AddCaptionedButton(toolBar_, texts_, "DruckButton", "printer", "Drucker"),
            &QToolButton::clicked, this, &Tfrmpkttxt::PrintDialog);
    // This button and the next both close the dialog and so pass through closeEvent.
    connect(AddCaptionedButton(toolBar_, texts_, "ZurueckButton", "return", "zurück"),
            &QToolButton::clicked, this, &QDialog::close);
    connect(AddCaptionedButton(toolBar_, texts_, "GrafikButton", "graphical display", "Grafik"),
            &QToolButton::clicked, this, &QDialog::close);
}

QToolButton* Tfrmpkttxt::Button(const QString& objectName) const
{
    // Gives null when no tool button has that name.
    return toolBar_->findChild<QToolButton*>(objectName);
}

void Tfrmpkttxt::Open(const PointTableSources& sources, const TStation& openedFor)
{
    // The list and table are filled before the window is maximised; exec() then holds the caller
    // until the window closes.
    Show(sources, openedFor);
    showMaximized();
    exec();
}

void Tfrmpkttxt::Show(const PointTableSources& sources, const TStation& openedFor)
{
    sources_ = sources;
    const PointTableStations chosen = ChoosePointTableStations(sources, &openedFor);
    items_ = chosen.items;
    // Marks belong to rows of the previous list, so they are dropped along with the record that
    // Alt was used.
    marks_.fill(false);
    altClicked_ = false;
    stations_->clear();
    for (const TStation* station : items_)
        stations_->addItem(station->Name);
    UpdateCaption();
    // With no station to list, this is the point the window was opened for: the list stays empty,
    // yet the table is filled.
    ShowStation(chosen.current);
    show();
}

void Tfrmpkttxt::ShowStation(const TStation* station)
{
    // Remembered so that a change of language can build the same table again. For a null station
    // the old text stays.
    current_ = station;
    if (station == nullptr)
        return;
    PointTableOptions options = PointTableOptionsOf(started_.state, started_.settings);
    // The table speaks the window's language, which follows the language chosen at run time.
    options.language = texts_.CurrentLanguage();
    table_->setPlainText(PointTableLines(*station, options).join(u'\n'));
}

void Tfrmpkttxt::ClickItem(int index, bool alt)
{
    if (index < 0 || index >= int(items_.size()))
        return;
    ShowStation(items_[std::size_t(index)]);
    if (!alt)
        return;
    // Set even for a row that cannot be marked, and not taken back when a mark is removed. PrintTo
    // uses it to choose between the table on show and the marked ones.
    altClicked_ = true;
    // Rows from kMarkCount on can be shown but have no place in marks_.
    if (index >= kMarkCount)
        return;
    marks_[std::size_t(index)] = !marks_[std::size_t(index)];
    ShowMark(index);
}

void Tfrmpkttxt::ShowMark(int index)
{
    if (QListWidgetItem* item = stations_->item(index))
        item->setIcon(marks_[std::size_t(index)] ? MarkIcon() : QIcon());
}

void Tfrmpkttxt::UpdateCaption()
{
    const AppState& state = started_.state;
    const Language language = texts_.CurrentLanguage();
    // The text for current data is used only by LITORA while it shows observations; the other
    // cases share the forecast caption.
    const char* key = state.edition == Edition::LITORA && !state.ForecastMode ? "STR9" : "Caption";
    setWindowTitle(EditionPrefix(state.edition) +
                   PointTableTexts().Text(QString::fromLatin1(key), language));
}

void Tfrmpkttxt::closeEvent(QCloseEvent* event)
{
    stations_->clear();
    // Emptied together with the list; ClickItem then finds no index in range.
    items_.clear();
    QDialog::closeEvent(event);
}

void Tfrmpkttxt::PrintDialog()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        PrintTo(printer);
}

void Tfrmpkttxt::PrintTo(QPrinter& printer)
{
    // Marks count only along a route and after an Alt click; otherwise the table on show is
    // printed.
    if (!sources_.routeMode || !altClicked_) {
        PrintTable(printer, table_->toPlainText().split(u'\n'));
        return;
    }
    for (int index = 0; index < kMarkCount && index < int(items_.size()); ++index) {
        if (!marks_[std::size_t(index)])
            continue;
        // Each marked station is put on screen to get its text. With rows 0 and 2 marked, two
        // tables go to the printer in that order, and row 2 stays on show.
        ShowStation(items_[std::size_t(index)]);
        PrintTable(printer, table_->toPlainText().split(u'\n'));
        // The mark goes once its table has been handed over, so the list shows what is still to
        // come.
        marks_[std::size_t(index)] = false;
        ShowMark(index);
    }
}

void Tfrmpkttxt::PrintTable(QPrinter& printer, const QStringList& lines)
{
    // Seven lines precede the first step, so a land point with three steps has 10 lines and is
    // skipped, while one with four has 11 and is printed.
    if (lines.size() < kShortestPrintedTable)
        return;
    // Qt stacks override cursors, so this call needs the matching restore at the end. The early
    // return therefore stands before it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(QStringLiteral("Punktvorhersagen"));
    const PrinterFont font{started_.settings.FontName, started_.settings.FontSize};
    // Dots per inch divided by 25.4 gives dots per millimetre: 600 dpi is about 23.6.
    PaintTextPages(printer, printer.resolution() / 25.4, font, [&](TextPageSurface& surface) {
        PrintTablePages(surface, QStringLiteral("KLD ") + QApplication::applicationDisplayName(),
                        lines, font.points);
    });
    QApplication::restoreOverrideCursor();
}
