#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

// Deletes the data files of the directory last written before today 00:00 (local time of
// `now`) minus `days` days. Returns how many were deleted.
int DeleteExpiredDataFiles(const QString& directory, int days,
                           const QDateTime& now = QDateTime::currentDateTime());

// Deletes data directory + stem + ".bmp", ".jpg", ".pdf", ".png" when the file was last written
// more than `days` days before `now`; only when `autoDelete` ("LoeschAutom") is on. Returns
// how many were deleted.
int DeleteOldPictures(const QString& dataDir, const QString& stem, bool autoDelete, int days,
                      const QDateTime& now = QDateTime::currentDateTime());

// The operator's information file: the first five letters of the lower-cased application
// title + ".asc" in the data directory ("marev.asc").
QString OperatorInfoFile(const QString& dataDir, const QString& applicationTitle);

// True when the information file's size differs from `info` (the setting "Info"), which then
// takes the new size. False without a change: in display mode, and when the file is missing
// or unreadable (then `info` keeps its value).
bool OperatorInfoChanged(const QString& dataDir, const QString& applicationTitle,
                         bool startedWithArgument, int& info);

struct Settings;

// The backup archive "Mareva32.bck" in the backup directory.
QString BackupArchive(const Settings& settings);

// The masks of the backup settings that are on, in the order "Bmp_bk", "Sat_bk", "Vh_bk",
// "Akt_bk", "XX_bk".
QStringList BackupMasks(const Settings& settings);

struct BackupResult {
    bool written = false;  // the archive was (re)written
    int files = 0;         // files in it
    QString message;       // why it failed; empty otherwise
};

// Writes every data-directory file matching the masks into the backup archive, names relative
// to the data directory, fastest compression. With no mask on nothing is written and an
// existing archive is kept.
BackupResult BackupData(const Settings& settings, const std::function<void(int)>& progress = {});

struct RestoreResult {
    bool restored = false;
    QStringList files;  // restored, relative to the data directory
    QString message;    // Str1 when there is no archive, the corrupt-archive text when refused
};

// Unpacks the backup archive into the data directory, replacing files there, with the same
// safeguards as a package.
RestoreResult RestoreBackup(const Settings& settings,
                            const std::function<void(int)>& progress = {});
