#pragma once

#include "base/messages.h"
#include "state/startup.h"
#include "transfer/download_plan.h"
#include "transfer/ftp_session.h"
#include "transfer/unpack.h"
#include "viewers/region_choice.h"
#include "widgets/window_texts.h"

#include <QDialog>

#include <functional>
#include <map>

class Dialer;
class DirectionStar;
class QCheckBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStatusBar;
class TFEinstel;

// Opens the region window for the number it was given and returns what it hands back.
using RegionPicker = std::function<RegionWindowResult(const RegionWindow& window, int packageNumber,
                                                      const QString& paketname)>;
// Shows the transfer window for the request modally; true when the transfer succeeded.
using TransferRunner = std::function<bool(const TransferRequest& request)>;

// The data-access window: the user chooses area and package and starts the fetch, the
// unpacking of the last archive or the restoring of the backup. Created once, shown modally
// from the main menu's "New data/config" as often as the user likes.
class TFmailer : public QDialog {
    Q_OBJECT

public:
    // settingsDialog may be null (no "Config" then); dialer may be null (no dial-up).
    TFmailer(StartedState& started, MessageSink& messages, TFEinstel* settingsDialog,
             Dialer* dialer, QWidget* parent = nullptr);

    // The region windows and the transfer window are real windows unless replaced here.
    void SetRegionPicker(RegionPicker picker) { pickRegion_ = std::move(picker); }
    void SetTransferRunner(TransferRunner runner) { runTransfer_ = std::move(runner); }

    const DownloadSelection& Selection() const { return selection_; }
    QString PackageFileName() const { return packageFileName_; }
    QRadioButton* PackageButton(int tag) const;
    DirectionStar* Star() const { return star_; }
    QCheckBox* UnpackOnlyBox() const { return unpackOnly_; }
    QCheckBox* RestoreBackupBox() const { return restoreBackup_; }
    QPushButton* StartButton() const { return start_; }
    QLabel* AreaPanel() const { return areaPanel_; }
    // An update was unpacked and its installer waits for the program to end.
    bool ProgramEndRequested() const { return endForUpdate_; }

    // The steps of the window's controls, callable from tests as from the controls.
    void ClickStar(StarPart part);
    void Start();
    void ShowOperatorInfo();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildPackageBox();
    QWidget* BuildAreaBox();
    void Activate();
    void PackageClicked(int tag);
    void ShowPackage();
    void ShowSelection();
    void MarkLabels();
    void ChooseChartsHemisphere(bool south);
    void OpenSettings();
    void ShowGauge(const QString& label);
    void HideGauge();
    bool Unpack(const DownloadPlan& plan, ArchiveSource source);
    bool RunTransfer(const TransferRequest& request);
    void EndStart();
    void ForgetChartArea();
    Language CurrentLanguage() const { return texts_.CurrentLanguage(); }

    StartedState& started_;
    MessageSink& messages_;
    TFEinstel* settingsDialog_;
    Dialer* dialer_;
    WindowTexts texts_;
    RegionPicker pickRegion_;
    TransferRunner runTransfer_;

    DownloadSelection selection_;
    QString packageFileName_;
    int memoPackage_ = 0;  // the package whose content text the memo shows
    bool endForUpdate_ = false;

    std::map<int, QRadioButton*> packageButtons_;
    QPlainTextEdit* memo_ = nullptr;      // "Memo1"
    DirectionStar* star_ = nullptr;       // "OvcSpinner"
    QLabel* north_ = nullptr;             // "LBNord"
    QLabel* south_ = nullptr;             // "LbSued"
    QLabel* west_ = nullptr;              // "LbWest"
    QLabel* east_ = nullptr;              // "LbOst"
    QCheckBox* unpackOnly_ = nullptr;     // "CheckBox1"
    QCheckBox* restoreBackup_ = nullptr;  // "CheckBox2"
    QPushButton* start_ = nullptr;        // "StartBtn"
    QProgressBar* gauge_ = nullptr;       // "Gauge1"
    QLabel* gaugeLabel_ = nullptr;        // "Label3"
    QStatusBar* status_ = nullptr;        // "StatusBar1"
    QLabel* areaPanel_ = nullptr;
    QLabel* devicePanel_ = nullptr;
    QLabel* connectionPanel_ = nullptr;
    QMenu* hemisphereMenu_ = nullptr;  // "PopSelectKarten"
};
