/*
 * Gathers what a voyage page needs whichever voyage fills it. SheetContextOf takes it from the
 * started program and the navigation files, and PageOfContext later copies the parts that are
 * shown into a new page. The forecast list, the chosen points and the steps stay in the context,
 * where the code that fills in the voyage reads them.
 */
#include "voyage/voyage_page_body.h"

#include "data/text_codec.h"

#include <QDir>
#include <QFile>

namespace {

// The file's text split into lines, or none when it cannot be read.
std::optional<QStringList> ReadLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QString text = DecodeTextBytes(file.readAll());
    // The file is opened without text translation, so Windows line ends are still there and would
    // leave a carriage return on each line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(u'\n');
    // A closing line break yields an empty last piece: "a\nb\n" gives two lines, not three. An
    // empty file gives an empty list.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

}  // namespace

SheetContext SheetContextOf(const StartedState& started, Language language,
                            std::vector<int> selected, QImage routePicture)
{
    const AppState& state = started.state;
    const Settings& settings = started.settings;
    SheetContext context;
    context.edition = state.edition;
    context.language = language;
    // Only a pointer into the started state, so the context must not be used after that state is
    // gone.
    context.forecastList = &state.ForecastList;
    context.selected = std::move(selected);
    context.forecastBaseTime = state.ForecastBaseTime;
    context.steps = state.Steps;
    context.degreesAndMinutes = settings.GradMin;
    context.printerFontPoints = settings.FontSize;
    const NavigationTexts navigation = ReadNavigationTexts(settings.DataDir);
    context.navigationTexts = navigation.lines;
    context.navminFirstLine = navigation.navminFirstLine;
    context.routePicture = std::move(routePicture);
    // Taken once, so pages made from this context all carry the same time.
    context.compiledAt = QDateTime::currentDateTimeUtc();
    return context;
}

VoyagePage PageOfContext(const SheetContext& context)
{
    VoyagePage page;
    page.edition = context.edition;
    page.language = context.language;
    page.forecastBaseTime = context.forecastBaseTime;
    page.compiledAt = context.compiledAt;
    page.navigationTexts = context.navigationTexts;
    page.navminFirstLine = context.navminFirstLine;
    page.routePicture = context.routePicture;
    page.degreesAndMinutes = context.degreesAndMinutes;
    page.printerFontPoints = context.printerFontPoints;
    return page;
}

NavigationTexts ReadNavigationTexts(const QString& dataDir)
{
    const QDir dir(dataDir);
    NavigationTexts texts;
    texts.lines = ReadLines(dir.filePath(QStringLiteral("navtex.txt"))).value_or(QStringList());
    const std::optional<QStringList> navmin = ReadLines(dir.filePath(QStringLiteral("navmin.txt")));
    // An empty file opens but has no first line to take.
    if (navmin && !navmin->isEmpty())
        texts.navminFirstLine = navmin->first();
    return texts;
}
