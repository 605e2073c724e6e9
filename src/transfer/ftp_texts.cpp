/*
 * Holds the wording of the transfer in English and German and turns FTP error codes into messages
 * for the user. A caller names a text by key and language; ErrorReplyMessage picks the key from
 * the reply code and passes the text through ServerMessage, which appends the data server's name.
 * The functions keep no state beyond the one shared table, and showing the result is left to the
 * caller.
 */
#include "transfer/ftp_texts.h"

// The table is a function-local static: it is built on the first call, also when other static
// objects call it during start-up, and the same object is returned from then on. Callers may hold
// the reference until the program's static objects are destroyed.
const TextTable& TransferTexts()
{
    // Each entry is a key, the English text and the German text, in that order. Keys are named as
    // string literals in the code that uses them, so a renamed key is not caught by the compiler.
    // Placeholders must agree in both languages, as one call fills either: TimeOut needs its %1,
    // FtpProblem both %1 and %2. The blank at the end of texts such as Str9 and Str11 matters,
    // because callers append a name directly.
    static const TextTable table{
        {QStringLiteral("Str1"), QStringLiteral("Connect to data server"),
         QStringLiteral("Verbindet mit dem Datenserver")},
        {QStringLiteral("STR2"), QStringLiteral("Logged in"), QStringLiteral("Eingeloggt")},
        {QStringLiteral("STR4"), QStringLiteral("transfer successful"),
         QStringLiteral("Transfer erfolgreich")},
        {QStringLiteral("STR5"), QStringLiteral("logged out"), QStringLiteral("Ausgeloggt")},
        {QStringLiteral("STR6"), QStringLiteral("RAS/dial-up disconnected"),
         QStringLiteral("DFÜ Verbindung getrennt")},
        {QStringLiteral("Str7"), QStringLiteral("Connect manually"),
         QStringLiteral("Verbindung manuell herstellen")},
        {QStringLiteral("Str8"), QStringLiteral("Are you connected with WWW (provider/net)?"),
         QStringLiteral("Ist die Verbindung zum WWW (Provider/Netz) offen?")},
        {QStringLiteral("Str9"), QStringLiteral("Connected with: "),
         QStringLiteral("Verbunden mit: ")},
        {QStringLiteral("STR10"), QStringLiteral("Access Server opened."),
         QStringLiteral("Zugang zum FTP Server erlaubt.")},
        {QStringLiteral("Str11"), QStringLiteral("Download of: "),
         QStringLiteral("Herunterladen von: ")},
        {QStringLiteral("STR12"), QStringLiteral("Download failure!"),
         QStringLiteral("Fehler beim herunterladen.")},
        {QStringLiteral("Str13"), QStringLiteral("Host resolved"),
         QStringLiteral("Host gefunden.")},
        {QStringLiteral("Str14"), QStringLiteral("Authenticate"),
         QStringLiteral("Prüft Benutzerkennung")},
        {QStringLiteral("Str15"), QStringLiteral("Authenticated"),
         QStringLiteral("Benutzerkennung ok")},
        {QStringLiteral("str16"),
         QStringLiteral("Requested data not found; check choice in <select data region> "),
         QStringLiteral("Angeforderte Datei nicht gefunden. Prüfen Sie die Auswahl in <Wahl des "
                        "Datengebietes>. Klicken Sie auf den mittleren Knopf, falls Ihre Daten "
                        "nicht in West/Ost aufgeteilt sind .")},
        {QStringLiteral("Str17"), QStringLiteral("West part"), QStringLiteral("Westteil")},
        {QStringLiteral("Str18"), QStringLiteral("East part"), QStringLiteral("Ostteil")},
        {QStringLiteral("Str19"), QStringLiteral("East -  westpart"),
         QStringLiteral("Ost-  Westteil")},
        {QStringLiteral("STR20"), QStringLiteral("Now: click <FTP | Login>"),
         QStringLiteral("Menü: <FTP | Verbinden> wählen")},
        {QStringLiteral("STR21"), QStringLiteral("Ready to start download <FTP | download>"),
         QStringLiteral("Serververbindung fertig für <FTP | Download>")},
        {QStringLiteral("Str22"), QStringLiteral("Select/edit phonebook entry"),
         QStringLiteral("Wahl/Bearbeiten des DFÜ Eintrags")},
        {QStringLiteral("STR24"), QStringLiteral("Connection failed, check user data."),
         QStringLiteral(" Verbindung konnte nicht hergestellt werden. Prüfen Sie Benutzerdaten")},
        {QStringLiteral("STR25"), QStringLiteral("Error in user login. Check your login data."),
         QStringLiteral("Fehlerhafte Logindaten! Prüfen Sie Ihre Zugangsdaten.")},
        {QStringLiteral("STR26"), QStringLiteral("Connect Device"),
         QStringLiteral("Stellt Verbindung her")},
        {QStringLiteral("STR27"), QStringLiteral("All devices Connected"),
         QStringLiteral("Verbindung hergestellt")},
        {QStringLiteral("STR28"), QStringLiteral("Open port"),
         QStringLiteral("Öffnet Schnittstelle")},
        {QStringLiteral("STR29"), QStringLiteral("Port opened"),
         QStringLiteral("Schnittstelle geöffnet")},
        {QStringLiteral("STR30"), QStringLiteral("Now click <FTP | Logout>"),
         QStringLiteral("Menü: <FTP | Trennen> wählen")},
        {QStringLiteral("Str31"), QStringLiteral("Close connection?"),
         QStringLiteral("DFÜ Verbindung jetzt schliessen?")},
        {QStringLiteral("STR32"), QStringLiteral("Port closed"),
         QStringLiteral("FTP Verbindung geschlossen")},
        {QStringLiteral("STR34"), QStringLiteral("PROXY:  User and/or password are missing"),
         QStringLiteral("PROXY: Benutzer und/oder Passwort fehlt.")},
        {QStringLiteral("STR35"), QStringLiteral("Proxy connection failed, check user data."),
         QStringLiteral(" Proxy Verbindung konnte nicht hergestellt werden. Prüfen Sie "
                        "Benutzerdaten")},
        {QStringLiteral("STR36"),
         QStringLiteral("Error in user login. Check your PROXY login data and the used protocol."),
         QStringLiteral("Fehlerhafte Logindaten! Prüfen Sie Ihre PROXY Zugangsdaten und das "
                        "gewählte Protokoll.")},
        {QStringLiteral("ProxyServiceNotAvailable"), QStringLiteral("Proxy Service not available"),
         QStringLiteral("Proxy-Dienst nicht verfügbar")},
        {QStringLiteral("ProxyTransferAborted"),
         QStringLiteral("Proxy Connection closed, transfer aborted"),
         QStringLiteral("Proxy-Verbindung getrennt, Übertragung abgebrochen")},
        // Followed by the engine's own text of the failure.
        {QStringLiteral("ProxyProblem"), QStringLiteral("Proxy FTP Problem: "),
         QStringLiteral("Proxy-FTP-Problem: ")},
        {QStringLiteral("UnknownProxyError"), QStringLiteral("Unknown Proxy FTP Error"),
         QStringLiteral("Unbekannter Proxy-FTP-Fehler")},
        {QStringLiteral("Connecting"), QStringLiteral("Connecting to %1 ..."),
         QStringLiteral("Verbinde mit %1 ...")},
        {QStringLiteral("ConnectingProxy"), QStringLiteral("Connecting to proxy %1 ..."),
         QStringLiteral("Verbinde mit Proxy %1 ...")},
        // %1 is a message about the data server, %2 its host and port.
        {QStringLiteral("FromServer"), QStringLiteral("%1 (data server %2)"),
         QStringLiteral("%1 (Datenserver %2)")},
        {QStringLiteral("ServiceNotAvailable"), QStringLiteral("Service not available"),
         QStringLiteral("Dienst nicht verfügbar")},
        {QStringLiteral("TransferAborted"), QStringLiteral("Connection closed, transfer aborted"),
         QStringLiteral("Verbindung getrennt, Übertragung abgebrochen")},
        // %1 is the server's reply, %2 its code.
        {QStringLiteral("FtpProblem"), QStringLiteral("FTP Problem: %1 Errorcode: %2"),
         QStringLiteral("FTP-Problem: %1 Fehlercode: %2")},
        {QStringLiteral("UnknownFtpError"), QStringLiteral("Unknown FTP Error"),
         QStringLiteral("Unbekannter FTP-Fehler")},
        {QStringLiteral("LoginFailed"), QStringLiteral("Login failed"),
         QStringLiteral("Anmeldung fehlgeschlagen")},
        {QStringLiteral("DialFailed"), QStringLiteral("Dial-up could not be started"),
         QStringLiteral("Die DFÜ-Verbindung konnte nicht gestartet werden")},
        // %1 is the data server's host and port.
        {QStringLiteral("TimeOut"), QStringLiteral("Server %1 does not respond, transfer timeout!"),
         QStringLiteral("Server %1 antwortet nicht, Zeitüberschreitung der Übertragung!")},
        {QStringLiteral("ReplyTooLong"),
         QStringLiteral("Server %1 sent a reply line longer than any FTP reply; the connection "
                        "was closed."),
         QStringLiteral("Server %1 sandte eine Antwortzeile, länger als jede FTP-Antwort; die "
                        "Verbindung wurde getrennt.")},
    };
    return table;
}

// Maps the code to a message and adds the server name to it. An empty optional means there is
// nothing to report, which a caller can tell apart from an empty text. Codes without a case of
// their own are not dropped but shown with the server's reply, so a new case is needed only where
// a fixed wording helps the user more than that reply.
std::optional<QString> ErrorReplyMessage(int code, const QString& replyText, Language language,
                                         const QString& server)
{
    // Binds the language once, so the cases below name only a key. The keys are plain ASCII, which
    // fromLatin1 converts unchanged.
    const auto text = [language](const char* key) {
        return TransferTexts().Text(QString::fromLatin1(key), language);
    };
    QString message;
    switch (code) {
        // Both return before ServerMessage, so no server name is attached to a non-failure.
        // FtpSession::OnError handles the same two codes before it calls this function; a code
        // added here needs handling there too, or the session would warn with an empty text.
        case 213:
        case 226:
            return std::nullopt;
        case 421:
            message = text("ServiceNotAvailable");
            break;
        // 425 is the FTP reply for a data connection that could not be opened, while 426 below
        // means one that was open and broke off during the transfer. They therefore get different
        // texts.
        case 425:
            message = text("STR24");
            break;
        case 426:
            message = text("TransferAborted");
            break;
        case 450:
        case 505:
        case 550:
            message = text("STR16");
            break;
        case 522:
            message = text("STR12");
            break;
        // 530 means not logged in, so the text sends the user to the login data rather than to the
        // chosen file.
        case 530:
            message = text("STR25");
            break;
        default:
            // The unknown-error text needs both conditions: no positive code and no reply text.
            // Code 0 with a text still shows that text, and code 500 without one still shows the
            // number. For example, code 552 with "Quota exceeded" becomes "FTP Problem: Quota
            // exceeded Errorcode: 552". Trimming removes line ends around the reply, though not
            // those inside a multi-line one.
            message = code <= 0 && replyText.isEmpty()
                          ? text("UnknownFtpError")
                          : text("FtpProblem").arg(replyText.trimmed(), QString::number(code));
            break;
    }
    // Fixed and composed messages alike get the server suffix here: code 421 for server "host:21"
    // reads "Service not available (data server host:21)" in English.
    return ServerMessage(message, server, language);
}

// Both values go into a single arg call, which replaces %1 and %2 in one pass. The message may
// quote a server's reply, and with two chained calls a "%2" inside it would be taken for the
// placeholder of the server name.
QString ServerMessage(const QString& message, const QString& server, Language language)
{
    return TransferTexts().Text(QStringLiteral("FromServer"), language).arg(message, server);
}
