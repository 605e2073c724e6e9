#pragma once

#include "base/edition.h"
#include "demo_pictures.h"
#include "demo_products.h"
#include "situation.h"
#include "transfer/download_plan.h"
#include "transfer/zip_writer.h"

#include <QString>
#include <QStringList>

#include <vector>

class SeaMask;

// The zip packages of the demo data set, one under every archive name the data-access window
// can ask for, so that a demo FTP server can serve them. Each package holds the files under the
// names the editions that ask for it read: the same demo weather appears as MAREVA's "vhn",
// NAVIRO's "fx3" or VELIRA's region "r21", as the archive's askers need.

// The login the demo customer packages are named after (NAVIRO "demox3.zip", SUPPLA
// "nvfdemox3.zip", forecasts "vemox3.zip"); its last two letters are kDemoLoginSuffix.
QString DemoLoginName();

// Every selection of the data-access window worth a package: both areas, the west and east
// parts, every package button the edition shows and every region its region windows offer.
std::vector<DownloadSelection> DemoPackageSelections(Edition edition, const QString& loginName);

// The data settings an edition reads its files by after fetching the selection (region
// letter, part, region number in "Paket", login).
Settings ReadingSettings(const DownloadSelection& selection);

// What one archive holds.
struct DemoPackage {
    QString archiveName;
    std::vector<DemoProduct> products;  // data files, each dated at the base time
    QStringList pictures;               // names of demo pictures
    QStringList infoFiles;              // operator information files of the editions asking
    bool update = false;                // a program update: a text file instead of data
    QString updateEdition;              // the edition name the update text is for
};

// All packages of all editions, by archive name (sorted), each with the union of what every
// edition asking for it reads.
std::vector<DemoPackage> PlanDemoPackages(const QString& loginName);

struct WrittenPackage {
    QString path;
    int members = 0;
    qint64 bytes = 0;
};

// Writes every planned package into `directory` (created when missing). Stops at the first
// archive that cannot be written (`failed` then names it and why). Updates are written unsigned:
// the maker signs them with build/tools/sign_update, which the program never ships.
std::vector<WrittenPackage> WriteDemoPackages(const std::vector<DemoPackage>& packages,
                                              const QString& directory, const Situation& situation,
                                              const SeaMask& mask,
                                              const std::vector<DemoPicture>& pictures,
                                              QString* failed);
