/*
 * Opens the route database at program start and turns the outcome into warnings in the user's
 * language. The result of the opening is read in a fixed order: a damaged file that was moved,
 * then success, then the reason for a failure. Nothing is returned, so the caller goes on either
 * way.
 */
#include "state/route_database_start.h"

#include "base/text_table.h"

namespace {

const TextTable& RouteDatabaseTexts()
{
    // Built on the first call and kept, so the returned reference stays valid. %1 takes the
    // database path and %2 the error; "Damaged" has no placeholder, its path is appended.
    static const TextTable table{
        {"Damaged", "The route database was damaged and has been moved to ",
         "Die Routendatenbank war beschädigt und wurde verschoben nach "},
        {"Locked",
         "The route database %1 is locked by another program. Stored routes and ships cannot "
         "be loaded or saved until the next start: close the other program and start this one "
         "again.",
         "Die Routendatenbank %1 ist von einem anderen Programm gesperrt. Gespeicherte Routen "
         "und Schiffe können bis zum nächsten Start weder geladen noch gesichert werden: "
         "Schließen Sie das andere Programm und starten Sie dieses neu."},
        {"NotOpened",
         "The route database %1 cannot be opened (%2). Stored routes and ships are not "
         "available.",
         "Die Routendatenbank %1 kann nicht geöffnet werden (%2). Gespeicherte Routen und "
         "Schiffe stehen nicht zur Verfügung."},
    };
    return table;
}

}  // namespace

void OpenRouteDatabaseAtStart(StartedState& started, MessageSink& messages)
{
    TDModulef& routes = started.DModulef;
    const RouteDatabaseOpening opening =
        routes.OpenRouteDatabase(started.settingsContext.programFileDir);
    const Language language = LanguageOf(started.settings.Language);
    const TextTable& texts = RouteDatabaseTexts();
    // Comes before the success test, since a return there would hide the move whenever the opening
    // succeeded.
    if (!opening.DamagedFileMovedTo.isEmpty())
        messages.Warning(texts.Text(QStringLiteral("Damaged"), language) +
                         opening.DamagedFileMovedTo);
    if (opening.Opened)
        return;
    const QString file = routes.Database.FilePath();
    if (opening.Locked)
        messages.Warning(texts.Text(QStringLiteral("Locked"), language).arg(file));
    else
        messages.Warning(
            texts.Text(QStringLiteral("NotOpened"), language).arg(file, opening.Error));
}
