#pragma once

#include "transfer/download_selection.h"

#include <QString>
#include <QStringList>

// The download plan of one Start: what the data-access window fetches for the selection, what
// it does before and after, and the messages it shows.

// What Start is asked to do besides fetching.
enum class StartAction { Fetch, UnpackOnly, RestoreBackup };

struct StartRequest {
    bool restoreBackup = false;   // "Backup laden" checked
    bool unpackArchive = false;   // "Archiv entpacken" checked
    QString device;               // settings "Device"
    int connectionKind = 0;       // 0 provider, 1 dial-up, 2 LAN/DSL
    bool closeConnection = true;  // settings "Close Connection"
    bool anyBackupFlag = false;   // one of the five backup check boxes is on
    QString groupName, groupPassword, ftpName, ftpPassword;
};

// The download plan of one Start: the archives to fetch in their order, what happens before
// and after the fetch, and the messages to show.
struct DownloadPlan {
    QStringList PackageList;  // names fetched into the data directory, in order
    QString PackageFileName;  // the archive of the selection
    QString Paketname;        // shown in the transfer window
    StartAction action = StartAction::Fetch;
    bool backupFirst = false;         // the backup archive is written before fetching
    bool update = false;              // unpacked into the update directory and installed
    QStringList expiredPictureStems;  // expired copies deleted first (DeleteOldPictures)
    QString operatorInfoFile;         // shown after unpacking when its size changed
    // A refused start. Without a region (VELIRA, ZONARIS) it ends before the device warning;
    // without login data it ends after the backup was written, before any connection.
    enum class Refusal { None, NoRegion, NoLogin } refusal = Refusal::None;
    QStringList refusalKeys;        // "str39", or "str3" and "str44"
    QStringList deviceWarningKeys;  // "Str5"+"Str6": shown, the start goes on
    bool dialUpStillOpen = false;   // "STR50" after the transfer
};

// The plan of a Start for the selection (StartBtnClick).
DownloadPlan PlanDownload(const DownloadSelection& selection, const StartRequest& request,
                          Language language);

// The names the transfer fetches: the package list and, after each program update, the
// signature that lies beside it on the server.
QStringList TransferList(const DownloadPlan& plan);
// The fetched archives as they lie in the data directory: under their lower-cased names, as
// the session requests them.
QStringList FetchedArchives(const DownloadPlan& plan);
