#pragma once

#include <QString>

// The user's settings, read from the configuration file at start and written back at the
// end. Fields are named after their keys; the directories carry the names the rest of the
// program uses for them. Passwords are held in plain text here; the file holds them only
// scrambled, and not at all when the desktop keyring keeps them.
struct Settings {
    // [Allgemeines]
    QString ProgramDir;  // "Programm Pfad"
    QString DataDir;     // "Daten Pfad"
    QString BackupDir;   // "Backup Pfad" (written only; follows ProgramDir)
    QString UpdateDir;   // "Update Pfad" (written only; follows ProgramDir)
    bool LoeschAutom = true;
    int LoeschTag = 4;
    QString Language = QStringLiteral("49");  // "49" German, anything else English
    bool SatBk = false;                       // "Sat_bk"
    bool BmpBk = false;                       // "Bmp_bk"
    bool VhBk = false;                        // "Vh_bk"
    bool XXBk = false;                        // "XX_bk"
    bool AktBk = false;                       // "Akt_bk"
    int Info = 0;
    int DatenExport = 0;  // "Daten Export"
    int Grid = 0;
    int FarbeKueste = 0;   // "Farbe Kueste", colour 0xBBGGRR
    int BreiteKueste = 1;  // "Breite Kueste"
    bool GradMin = false;  // "Grad Min"
    int FFUnit = 0;        // "FF Unit": 0 knots, 1 m/s, 2 Beaufort
    QString Homepage;      // the maker's web page; empty: the about menu offers none
    QString MailTo;        // "Mail To", the maker's mail address; empty: none offered

    // [Region]
    QString RegionLetter;   // "Last": "n" or "s"
    QString EastWestPart;   // "EastWest": "e", "w" or empty
    int PackageNumber = 0;  // "Paket", written with two digits
    QString Paketname;
    double Nord = 65.0;  // chart edges in degrees; tenths of a degree in the file
    double Sued = 47.5;
    double West = -15.0;
    double Ost = 30.5;
    QString Strecke;
    QString Karte = QStringLiteral(" ");  // EXPLORA and SUPPLA only

    // [Schiffsdaten]
    QString ShipName;  // "Name"
    int Class = 2;
    double Motor = 3.0;
    int Limitsea = 5;
    int Limitff = 34;
    bool MitMotor = true;     // "mit Motor"
    bool Schiffstyp = false;  // true: sailing yacht

    // [Modem/ISDN]
    QString Device;
    int Devicenr = 0;     // 0 provider, 1 dial-up, 2 LAN/DSL
    QString DfueEintrag;  // "DFÜ Eintrag"

    // [Server]
    QString LoginName;
    QString Dfue;                 // "DFÜ", dial-up number
    QString GruppenName;          // "Gruppen Name"
    QString GruppenPw;            // "Gruppen Pw"
    QString FtpName;              // "FTP Name"
    QString FtpPw;                // "FTP Pw"
    bool FtpAutomatisch = true;   // "FTP Automatisch"
    bool CloseConnection = true;  // "Close Connection"
    bool FtpPassiveMode = true;   // "FTP Passive Mode"
    // "UpdateKey": base64 of the maker's 32-byte Ed25519 public key; program updates are
    // installed only when their signature verifies against it, none at all while it is empty.
    QString UpdateKey;
    // "Host": the data server as "host" or "host:port" (port 21 when none is given).
    QString Host = QStringLiteral("127.0.0.1");
    // "FTP Timeout": seconds the data server may stay silent before a transfer gives up on it.
    int FtpTimeout = 60;

    // [Plotoptions]
    int Dichte = 10;
    bool Wind = true;
    bool Plot1 = true;   // "1_Plot"
    bool Plot2 = false;  // "2_Plot"
    bool NurWindPfeil = false;
    bool WindPfeiletc = true;
    bool Temperatur = true;
    bool Druck = true;
    bool Rain = true;
    int RainStyle = 0;  // "Rain style"
    bool RasterHorizontal = false;
    bool RasterVertikal = false;
    bool Staedte = false;
    bool Map = false;
    bool Seewege = false;   // SUPPLA only
    bool RegionIV = false;  // SUPPLA only

    // [Plotoptios] (sic)
    bool Icons = false;

    // [Drucker]
    QString FontName = QStringLiteral("Courier New");
    int FontSize = 10;
    bool Color = true;

    // [Abfolge]
    int KartenIntervall = 10;  // seconds
    int BildIntervall = 10;    // tenths of a second
    bool Felddarstellung = false;
    bool Meteogramme = false;
    bool Automatisch = false;
    bool Iniwrite = false;  // true: leave the file unwritten
    bool Analyse = false;
    bool Std24 = false;  // "24 Std"
    bool Std48 = false;  // "48 Std"
    bool Std72 = false;  // "72 Std"
    bool Satbild = false;
    int Legende = 0;

    // [Proxy/GPS]
    QString ProxyAddress;  // "Address"
    int ProxyPort = 0;     // "Port"
    QString ProxyUser;     // "User"
    QString ProxyPass;     // "Pass"
    bool Proxy = false;
    int Protocol = 0;
    int GpsPort = 1;     // "GPS Port"
    bool GpsOn = false;  // "GPS On"
    QString GpsDevice;   // "GPS Device": a serial device named instead of the port number
    QString GpsGpsd;     // "GPS Gpsd": gpsd's HOST:PORT; when set, gpsd is read, not the port

    // "Iniwrite" as it was read; the file stays untouched while both are on.
    bool IniwriteAtRead = false;
};
