#include "app/main_menu_window.h"

#include "app/main_menu_texts.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QResizeEvent>
#include <QScreen>

MainMenuWindow::MainMenuWindow(StartedState& started, MessageSink& messages, QWidget* parent)
    : QMainWindow(parent), started_(started), messages_(messages), picture_(new QLabel(this))
{
    setStyleSheet(QStringLiteral("background-color: white;"));
    picture_->setAlignment(Qt::AlignCenter);
    setCentralWidget(picture_);
}

void MainMenuWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    const ScreenLayout layout = LayoutForScreen(event->size());
    started_.state.ScaleFactor = layout.scaleFactor;
    started_.state.SymbolScale = layout.symbolScale;
}

QString EditionCaption(Edition edition, const QString& languageSetting)
{
    QString caption = QString::fromLatin1(InfoOf(edition).caption);
    if (edition == Edition::MAREVA)
        caption = MainMenuTexts().Text(QStringLiteral("MainCaption"), LanguageOf(languageSetting)) +
                  QStringLiteral("  ");
    return caption + QStringLiteral("Version ") + QStringLiteral(MAREVA_VERSION);
}

void ApplyEditionToMainWindow(MainMenuWindow& window)
{
    StartedState& started = window.Started();
    AppState& state = started.state;
    Settings& settings = started.settings;
    const EditionInfo& info = InfoOf(state.edition);

    MoveHelpFilesFromUpdateDir(state.edition, settings);
    QApplication::setApplicationDisplayName(QString::fromLatin1(info.title));
    window.setWindowTitle(EditionCaption(state.edition, settings.Language));
    const QString picture = QDir(settings.ProgramDir).filePath(QString::fromLatin1(info.startPicture));
    if (QFileInfo::exists(picture))
        window.StartPicture()->setPixmap(QPixmap(picture));

    if (const QScreen* screen = window.screen())
        ApplyScreenLayout(state, LayoutForScreen(screen->size()));
    window.resize(state.ScreenWidth, state.ScreenHeight);

    if (state.edition == Edition::LITORA)
        settings.RegionLetter = QStringLiteral("n");
    else
        settings.RegionLetter = settings.RegionLetter.isEmpty() ? QStringLiteral("n")
                                                                : settings.RegionLetter.left(1);
}
