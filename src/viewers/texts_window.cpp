/*
 * Lets the user pick a product from folders of items and shows its text under a title line, with
 * printing from the same window. Show() sets the region letter, builds the folders and picks the
 * start product; later choices of an item or region go through ShowItemText() to ShowFile(), which
 * reads the file and sets title and text together. layout_ mirrors the tool box, so the folder and
 * row numbers of the signals index straight into it. building_ silences the folder signal while
 * the code itself changes the box. The title is kept as a function of the language, so it can be
 * redrawn without reading the file again.
 */
#include "viewers/texts_window.h"

#include "printing/text_pages.h"
#include "widgets/captioned_button.h"
#include "widgets/help_file.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kIconSize = 32;
// Room between the text and the box's edges.
constexpr int kTextMargin = 20;
const QString kPrintTitlePrefix = QStringLiteral("KLD FX NV MAREVA / ");

}  // namespace

// Painted at run time as a white mark on a coloured rounded square, so no picture files are
// needed. The order of kIcons is the meaning of TextItem::icon.
QIcon TextItemIcon(int index)
{
    // Situation, observations, -, development, east, west, coast, water level, notes, warnings.
    static const struct {
        QColor colour;
        const char* mark;
    } kIcons[] = {
        {QColor(40, 90, 170), "L"},  {QColor(0, 130, 110), "M"},  {QColor(120, 120, 120), "?"},
        {QColor(110, 60, 160), "E"}, {QColor(0, 120, 180), "O"},  {QColor(0, 90, 140), "W"},
        {QColor(160, 110, 30), "K"}, {QColor(30, 110, 200), "~"}, {QColor(90, 130, 40), "i"},
        {QColor(200, 40, 30), "!"},
    };
    // Ten entries allow 0 to 9; -1 becomes 0 and 12 becomes 9, so an odd index still gives an
    // icon.
    const auto& icon = kIcons[std::clamp(index, 0, int(std::size(kIcons)) - 1)];
    QPixmap picture(kIconSize, kIconSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(icon.colour);
    painter.drawRoundedRect(QRectF(2, 2, kIconSize - 4, kIconSize - 4), 6, 6);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(kIconSize / 2);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(picture.rect(), Qt::AlignCenter, QString::fromLatin1(icon.mark));
    return QIcon(picture);
}

// Builds the parts that stay for the window's life. The folders stay empty until Show(), because
// they depend on the region letter set there.
TFtexte::TFtexte(StartedState& started, QWidget* parent)
    : QDialog(parent),
      started_(started),
      texts_(TextProductTexts()),
      toolBar_(new QToolBar(this)),
      folders_(new QToolBox(this)),
      titleIcon_(new QLabel(this)),
      title_(new QLabel(this)),
      description_(new QLabel(this)),
      textBox_(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("TFtexte"));
    setWindowModality(Qt::ApplicationModal);
    texts_.KeyedCaption(this, QStringLiteral("Caption"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar_);
    auto* body = new QHBoxLayout;
    layout->addLayout(body, 1);

    folders_->setObjectName(QStringLiteral("LOB1"));
    folders_->setFixedWidth(230);
    body->addWidget(folders_);
    // Qt also emits this when the first page is added, when pages are removed and when code sets
    // the index, so building_ has to filter those out.
    connect(folders_, &QToolBox::currentChanged, this, [this](int folder) {
        if (!building_)
            OpenFolder(folder);
    });

    auto* right = new QVBoxLayout;
    body->addLayout(right, 1);
    auto* titleLine = new QWidget(this);
    titleLine->setObjectName(QStringLiteral("Panel1"));
    // Without tracking, Qt reports mouse moves only while a button is held. The title label covers
    // part of this panel, so it gets tracking and the filter as well.
    titleLine->setMouseTracking(true);
    titleLine->installEventFilter(this);
    auto* titleRow = new QHBoxLayout(titleLine);
    titleIcon_->setFixedSize(kIconSize, kIconSize);
    titleRow->addWidget(titleIcon_);
    QFont titleFont = title_->font();
    titleFont.setBold(true);
    titleFont.setPointSize(titleFont.pointSize() + 4);
    title_->setFont(titleFont);
    title_->setMouseTracking(true);
    title_->installEventFilter(this);
    titleRow->addWidget(title_, 1);
    description_->setObjectName(QStringLiteral("DescriptionBox"));
    description_->setStyleSheet(
        QStringLiteral("background: #ffffe1; border: 1px solid #808080; border-radius: 8px; "
                       "padding: 2px 8px;"));
    description_->hide();
    titleRow->addWidget(description_);
    right->addWidget(titleLine);

    textBox_->setObjectName(QStringLiteral("Memo1"));
    textBox_->setReadOnly(true);
    textBox_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The products are laid out in columns of a typewriter.
    textBox_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    textBox_->document()->setDocumentMargin(kTextMargin);
    right->addWidget(textBox_, 1);

    BuildToolBar();
    resize(started_.state.ScreenWidth, started_.state.ScreenHeight);
    // Captions, titles and the text of a missing file follow the language.
    texts_.Text([this](const QString&) { LanguageChanged(); }, QString(), QString());
}

void TFtexte::BuildToolBar()
{
    toolBar_->setMovable(false);
    connect(AddCaptionedButton(toolBar_, texts_, "HilfeButton", "help", "Hilfe"),
            &QToolButton::clicked, this, [this] { ShowHelp(this, started_, HelpTopic::Texts); });

    QToolButton* print = AddCaptionedButton(toolBar_, texts_, "DruckButton", "print", "Drucken");
    auto* printMenu = new QMenu(print);
    QAction* all = printMenu->addAction(QString());
    all->setObjectName(QStringLiteral("AllPages"));
    texts_.KeyedCaption(all, QStringLiteral("AllPages"));
    texts_.Hint(all, TextProductTexts().Text(QStringLiteral("AllPagesHint"), Language::English),
                TextProductTexts().Text(QStringLiteral("AllPagesHint"), Language::German));
    connect(all, &QAction::triggered, this, &TFtexte::PrintAll);
    QAction* selected = printMenu->addAction(QString());
    selected->setObjectName(QStringLiteral("SelectedPages"));
    texts_.KeyedCaption(selected, QStringLiteral("SelectedPages"));
    texts_.Hint(selected,
                TextProductTexts().Text(QStringLiteral("SelectedPagesHint"), Language::English),
                TextProductTexts().Text(QStringLiteral("SelectedPagesHint"), Language::German));
    connect(selected, &QAction::triggered, this, &TFtexte::PrintSelectedPages);
    // QMenu does not show the tooltips of its actions unless told to.
    printMenu->setToolTipsVisible(true);
    print->setMenu(printMenu);
    // The button has no action of its own, so a click opens the menu at once.
    print->setPopupMode(QToolButton::InstantPopup);

    connect(AddCaptionedButton(toolBar_, texts_, "ZurueckButton", "return", "zurück"),
            &QToolButton::clicked, this, &QDialog::accept);

    QToolButton* region = AddCaptionedButton(toolBar_, texts_, "RegionButton", "region", "Region");
    auto* regionMenu = new QMenu(region);
    QAction* north = regionMenu->addAction(QString());
    north->setObjectName(QStringLiteral("North"));
    texts_.KeyedCaption(north, QStringLiteral("North"));
    connect(north, &QAction::triggered, this, [this] { ChooseRegion(QStringLiteral("n")); });
    QAction* south = regionMenu->addAction(QString());
    south->setObjectName(QStringLiteral("South"));
    texts_.KeyedCaption(south, QStringLiteral("South"));
    connect(south, &QAction::triggered, this, [this] { ChooseRegion(QStringLiteral("s")); });
    region->setMenu(regionMenu);
    region->setPopupMode(QToolButton::InstantPopup);
}

// Null when no button has the name. Show() uses the result for "RegionButton" unchecked, so that
// name must stay the same here and in BuildToolBar().
QToolButton* TFtexte::Button(const QString& objectName) const
{
    return toolBar_->findChild<QToolButton*>(objectName);
}

// Null for a folder number outside the box, since widget() then gives null and the cast passes it
// on.
QListWidget* TFtexte::FolderItems(int folder) const
{
    return qobject_cast<QListWidget*>(folders_->widget(folder));
}

// Made anew for each use, so changed settings count from the next product on. The region letter is
// the window's own: a choice in the region menu does not alter the settings. The values must
// follow the member order of TextProductContext.
TextProductContext TFtexte::Context() const
{
    const Settings& settings = started_.settings;
    return {started_.state.edition, regionLetter_, settings.PackageNumber,
            settings.Language == u"44", settings.DataDir};
}

// Show() prepares and shows everything; exec() then runs an event loop of its own until the dialog
// is closed.
void TFtexte::Open(bool reportsEntry)
{
    Show(reportsEntry);
    exec();
}

// The order matters: BuildLayout() reads the region letter, and ShowStartText() reads both the
// letter and the finished layout_.
void TFtexte::Show(bool reportsEntry)
{
    reportsEntry_ = reportsEntry;
    // Anything but exactly "s", an empty setting included, counts as "n".
    regionLetter_ =
        started_.settings.RegionLetter == u"s" ? QStringLiteral("s") : QStringLiteral("n");
    Button(QStringLiteral("RegionButton"))->setEnabled(started_.state.edition == Edition::MAREVA);
    BuildLayout();
    ShowStartText();
    show();
}

// Rebuilds the folders from nothing and keeps the open one by its number. The text box is left
// alone, so a caller that changes the region has to load a fitting text itself.
void TFtexte::BuildLayout()
{
    building_ = true;
    const int current = folders_->currentIndex();
    while (folders_->count() > 0) {
        // removeItem() only takes the page out of the box and does not delete it.
        QWidget* page = folders_->widget(0);
        folders_->removeItem(0);
        delete page;
    }
    layout_ = TextFolders(started_.state.edition, regionLetter_);
    const Language language = texts_.CurrentLanguage();
    for (int f = 0; f < int(layout_.size()); ++f) {
        const TextFolder& folder = layout_[f];
        auto* items = new QListWidget(folders_);
        items->setObjectName(QStringLiteral("Folder%1").arg(f));
        items->setViewMode(QListView::IconMode);
        items->setIconSize(QSize(kIconSize, kIconSize));
        items->setFlow(QListView::TopToBottom);
        items->setWrapping(false);
        items->setMovement(QListView::Static);
        items->setWordWrap(true);
        items->setGridSize(QSize(200, 72));
        // itemEntered, which brings up the description, is emitted only with mouse tracking on.
        items->setMouseTracking(true);
        items->viewport()->setMouseTracking(true);
        for (const TextItem& item : folder.items)
            items->addItem(new QListWidgetItem(TextItemIcon(item.icon), CaptionOf(item, language)));
        // The lambda keeps the number f and not the reference to the folder, which ends when
        // layout_ is next replaced. Rows are added in the order of folder.items, so a row is also
        // the index into it.
        connect(items, &QListWidget::itemClicked, this,
                [this, f, items](QListWidgetItem* item) { ClickItem(f, items->row(item)); });
        connect(items, &QListWidget::itemEntered, this,
                [this, f, items](QListWidgetItem* item) { ShowDescription(f, items->row(item)); });
        folders_->addItem(items, CaptionOf(folder, language));
        folders_->setItemEnabled(f, folder.enabled);
    }
    // On the first build current is -1 and the first folder stays open. The same happens when the
    // new layout is shorter: folder 2 was open, two folders remain, and folder 0 is shown.
    if (current >= 0 && current < folders_->count())
        folders_->setCurrentIndex(current);
    building_ = false;
}

// The start product comes with a caption key and not an item index, so the title is looked up by
// key and the icon is taken from the folder's first item, or 0 if it has none.
void TFtexte::ShowStartText()
{
    const TextProductContext context = Context();
    const TextStartProduct start = StartProductOf(context, reportsEntry_);
    // Without the flag the change of folder would run OpenFolder(), which in LITORA loads a text
    // of its own choice first.
    building_ = true;
    folders_->setCurrentIndex(start.folder);
    building_ = false;
    const Edition edition = context.edition;
    const QString letter = regionLetter_;
    const QString key = start.captionKey;
    ShowFile(
        [edition, letter, key](Language language) {
            return TextTitle(edition, letter, TextProductTexts().Text(key, language), language);
        },
        layout_[start.folder].items.empty() ? 0 : layout_[start.folder].items.front().icon,
        TextFileName(context, start.productName));
}

// Checks both numbers against layout_, because ShowItemText() does not.
void TFtexte::ClickItem(int folder, int index)
{
    if (folder < 0 || folder >= int(layout_.size()) || index < 0 ||
        index >= int(layout_[folder].items.size()))
        return;
    ShowItemText(folder, index);
}

// When the item opens nothing, the title and text shown before stay. Wherever TextProductName()
// names a product, layout_ must hold an item at the same place.
void TFtexte::ShowItemText(int folder, int index)
{
    const TextProductContext context = Context();
    const std::optional<QString> product = TextProductName(context, folder, index);
    if (!product)
        return;
    // A copy, because the title function outlives this call in titleText_, while LanguageChanged()
    // replaces layout_ before it asks for the title again.
    const TextItem item = layout_[folder].items[index];
    const Edition edition = context.edition;
    const QString letter = regionLetter_;
    ShowFile(
        [edition, letter, item](Language language) {
            return TextTitle(edition, letter, CaptionOf(item, language), language);
        },
        item.icon, TextFileName(context, *product));
}

// Reached by the user's click, when the box has already moved, or by a direct call, which moves it
// here. Outside LITORA the old text stays until an item is clicked; LITORA loads one at once, the
// general note for water levels or otherwise the folder's first item.
void TFtexte::OpenFolder(int folder)
{
    if (folder < 0 || folder >= folders_->count() || !folders_->isItemEnabled(folder))
        return;
    if (folders_->currentIndex() != folder) {
        building_ = true;
        folders_->setCurrentIndex(folder);
        building_ = false;
    }
    description_->hide();
    reportsEntry_ = folder == kReportsFolder;
    if (started_.state.edition != Edition::LITORA)
        return;
    if (folder == kWaterLevelFolder)
        ShowFile([](Language) { return QString::fromLatin1(kWaterLevelNoteTitle); },
                 layout_[folder].items.front().icon,
                 TextFileName(Context(), QString::fromLatin1(kWaterLevelNoteFile)));
    else
        ShowItemText(folder, 0);
}

// The letter is set first, since both the layout and the file name are made from it. Choosing the
// region already shown loads the first product again.
void TFtexte::ChooseRegion(const QString& letter)
{
    regionLetter_ = letter;
    BuildLayout();
    // The text shown belonged to the other region: the folder's first product of this one.
    ShowItemText(std::max(0, folders_->currentIndex()), 0);
}

// Title, icon, file name and text change together here. shownFile_ is set even if the file cannot
// be read; showingMissing_ then records that the box holds a message.
void TFtexte::ShowFile(std::function<QString(Language)> title, int icon, const QString& fileName)
{
    titleText_ = std::move(title);
    titleIconIndex_ = icon;
    ShowTitle();
    shownFile_ = fileName;
    const std::optional<QStringList> lines =
        ReadTextProduct(QDir(started_.settings.DataDir).filePath(fileName));
    showingMissing_ = !lines;
    // Joined with a line feed because printing splits the box's text at the same character and so
    // gets the same lines back.
    textBox_->setPlainText(lines ? lines->join(u'\n') : texts_(QStringLiteral("STR20")));
}

// Does nothing before the first ShowFile(), so a language change may come earlier.
void TFtexte::ShowTitle()
{
    if (!titleText_)
        return;
    title_->setText(titleText_(texts_.CurrentLanguage()));
    titleIcon_->setPixmap(TextItemIcon(titleIconIndex_).pixmap(kIconSize, kIconSize));
}

// The description stays up until the mouse moves over the title line or another folder is opened.
void TFtexte::ShowDescription(int folder, int index)
{
    if (folder < 0 || folder >= int(layout_.size()) || index < 0 ||
        index >= int(layout_[folder].items.size()))
        return;
    description_->setText(DescriptionOf(layout_[folder].items[index], texts_.CurrentLanguage()));
    description_->show();
}

bool TFtexte::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove)
        description_->hide();
    // Passing the event on, instead of returning true, lets the title line still handle it.
    return QDialog::eventFilter(watched, event);
}

// Item captions are plain strings set at build time, so the lists are rebuilt. The open product is
// not read again: an English variant is looked for only when the next product is opened.
void TFtexte::LanguageChanged()
{
    if (!layout_.empty())
        BuildLayout();
    ShowTitle();
    // The text of a missing file is the one text in the box that has a language.
    if (showingMissing_)
        textBox_->setPlainText(texts_(QStringLiteral("STR20")));
}

// Uses the title as displayed, so the printed heading has the language of the window.
QString TFtexte::PrintTitle() const
{
    return kPrintTitlePrefix + title_->text();
}

void TFtexte::PrintAll()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    PrintAllPages(printer);
}

void TFtexte::PrintAllPages(QPrinter& printer)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Set after the print dialog, so the text comes out upright whatever orientation was chosen
    // there.
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(QStringLiteral("KLD FX NV MAREVA"));
    // Dots per millimetre: 600 dpi gives 600 / 25.4, about 23.6. The page size handed over below
    // is in millimetres to match.
    PaintTextPages(
        printer, printer.resolution() / 25.4,
        {started_.settings.FontName, started_.settings.FontSize}, [&](TextPageSurface& surface) {
            PrintAllTextPages(surface, PrintTitle(), textBox_->toPlainText().split(u'\n'),
                              printer.pageLayout().paintRect(QPageLayout::Millimeter).size());
        });
    // Override cursors are stacked, so any way out of this method has to restore the one set
    // above.
    QApplication::restoreOverrideCursor();
}

void TFtexte::PrintSelectedPages()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(kReportMargin, kReportMargin, kReportMargin, kReportMargin),
                           QPageLayout::Millimeter);
    printer.setDocName(QStringLiteral("KLD FX NV MAREVA"));
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName(QStringLiteral("FrmTxtPrev"));
    preview.setWindowTitle(QStringLiteral("KLD FX NV Text Preview"));
    preview.setWindowState(Qt::WindowMaximized);
    // The preview asks for the pages whenever it needs them anew, so PaintReport() may run several
    // times and must draw the whole report each time.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, &TFtexte::PaintReport);
    preview.exec();
}

// Takes resolution and page size from the printer at each call, so changes made in the preview's
// page setup are followed.
void TFtexte::PaintReport(QPrinter* printer)
{
    PaintTextPages(
        *printer, printer->resolution() / 25.4,
        {started_.settings.FontName, started_.settings.FontSize}, [&](TextPageSurface& surface) {
            PrintTextReport(surface, PrintTitle(), texts_(QStringLiteral("Page")),
                            textBox_->toPlainText().split(u'\n'),
                            printer->pageLayout().paintRect(QPageLayout::Millimeter).size());
        });
}
