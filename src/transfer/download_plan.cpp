/*
 * Settles what one Start will do before it runs, and lists the file names its transfer involves.
 * PlanDownload first fills in what depends on the selection alone, then returns at the first case
 * that decides the start, so the order of its checks is their precedence. TransferList and
 * FetchedArchives both work from the finished plan's PackageList.
 */
#include "transfer/download_plan.h"

#include "transfer/package_names.h"
#include "transfer/program_update.h"

DownloadPlan PlanDownload(const DownloadSelection& selection, const StartRequest& request,
                          Language language)
{
    // BuildPackageName gets this copy, so the caller's selection stays untouched; Paketname is
    // read from the copy after that call.
    DownloadSelection s = selection;
    DownloadPlan plan;
    plan.PackageFileName = BuildPackageName(s, language);
    plan.Paketname = s.Paketname;
    plan.PackageList = {plan.PackageFileName};
    plan.update = IsUpdateArchive(plan.PackageFileName);
    plan.operatorInfoFile = OperatorInfoFileName(s.edition);

    if (IsRegionEdition(s.edition))
        plan.expiredPictureStems = {QStringLiteral("nk08"), QStringLiteral("nk12")};
    else if (s.edition == Edition::EXPLORA)
        plan.expiredPictureStems = {QStringLiteral("icechart"), QStringLiteral("hurrikan")};

    // Catches -1 as well as 0. The action still has its default Fetch here, so refusal must be
    // looked at before action.
    if (IsRegionEdition(s.edition) && s.RegionNumber <= 0) {
        plan.refusal = DownloadPlan::Refusal::NoRegion;
        plan.refusalKeys = {QStringLiteral("str39")};
        return plan;
    }
    if (request.device.isEmpty())
        plan.deviceWarningKeys = {QStringLiteral("Str5"), QStringLiteral("Str6")};

    // Restoring wins when both boxes are checked. Neither way needs login data or sets
    // backupFirst.
    if (request.restoreBackup) {
        plan.action = StartAction::RestoreBackup;
        return plan;
    }
    if (request.unpackArchive) {
        plan.action = StartAction::UnpackOnly;
        return plan;
    }
    plan.action = StartAction::Fetch;
    // Set before the login check, because a start refused there still writes its backup.
    plan.backupFirst = request.anyBackupFlag;
    if (request.groupName.isEmpty() || request.groupPassword.isEmpty() ||
        request.ftpName.isEmpty() || request.ftpPassword.isEmpty()) {
        plan.refusal = DownloadPlan::Refusal::NoLogin;
        plan.refusalKeys = {QStringLiteral("str3"), QStringLiteral("str44")};
        return plan;
    }
    plan.dialUpStillOpen = request.connectionKind == 1 && !request.closeConnection;
    return plan;
}

QStringList TransferList(const DownloadPlan& plan)
{
    QStringList names;
    for (const QString& name : plan.PackageList) {
        names << name;
        if (IsUpdateArchive(name))
            names << SignatureFileOf(name);
    }
    return names;
}

QStringList FetchedArchives(const DownloadPlan& plan)
{
    QStringList names;
    // Signatures are left out, unlike in TransferList.
    for (const QString& name : plan.PackageList)
        names << name.toLower();
    return names;
}
