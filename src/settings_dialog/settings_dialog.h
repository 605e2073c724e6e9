#pragma once

#include "base/messages.h"
#include "base/text_table.h"
#include "settings/settings_rules.h"
#include "state/startup.h"
#include "widgets/window_texts.h"

#include <QDialog>

#include <functional>
#include <optional>

class Dialer;
class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

// The keyed texts of the settings dialog.
const TextTable& SettingsDialogTexts();

// The settings dialog: six pages that edit the settings. Values go back into the settings on
// every page change and whenever the dialog closes; the file is written on a page change and
// on OK only, so Cancel keeps the edited values for this run without saving them.
class TFEinstel : public QDialog {
    Q_OBJECT

public:
    // The pages in their order.
    enum Page { ServerPage, GeneralPage, PlotPage, ProxyPage, ShipPage, SequencePage };

    // dialer may be null: the computer then has no dial-up entries.
    TFEinstel(StartedState& started, MessageSink& messages, Dialer* dialer,
              QWidget* parent = nullptr);

    void LoadSettingsIntoDialog();
    // Copies the controls into the settings. A data server that is no address or a proxy port
    // that is not a number is reported and nothing is taken (false).
    bool TakeSettingsFromDialog();

    // Set when the dialog closed with another language than it opened with; the main window
    // selects the language again and clears it.
    bool LanguageChangePending() const { return languageChangePending_; }
    void ClearLanguageChange() { languageChangePending_ = false; }

    // The stations of the weather sequence; the meteogram export fills the list too.
    QStringList SelectedStations() const;
    void SetSelectedStations(const QStringList& names);

    // Hull speed in knots of the ship as shown on the ships-info page.
    double HullSpeed() const { return hullSpeed_; }
    // The meteogram's number of plots as chosen on the plot page.
    int ChosenPlotCount() const;
    // Log switches of the GPS receiver and of the proxy transfer; they last for the run only.
    bool GpsLogOn() const;
    bool ProxyLogOn() const;

    const WindowTexts& Texts() const { return texts_; }

    void accept() override;
    void reject() override;

Q_SIGNALS:
    // The language differs from the one the dialog opened with.
    void LanguageChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* BuildServerPage();
    QWidget* BuildGeneralPage();
    QWidget* BuildPlotPage();
    QWidget* BuildProxyPage();
    QWidget* BuildShipPage();
    QWidget* BuildSequencePage();
    void ApplyEdition();

    // Controls with their two captions; the object name lets the layout and tests find them.
    QLabel* Label(const char* english, const char* german);
    // A control of that kind with its object name and its caption in both languages.
    template <typename Control>
    Control* Captioned(const char* name, const char* english, const char* german);
    QCheckBox* CheckBox(const char* name, const char* english, const char* german);
    QRadioButton* RadioButton(const char* name, const char* english, const char* german);
    QPushButton* Button(const char* name, const char* english, const char* german);
    QGroupBox* Group(const char* english, const char* german);
    QLineEdit* LineEdit(const char* name);
    void KeyedCaption(const QString& key, std::function<void(const QString&)> set);

    // The field whose value cannot be taken, after telling the user why; none when all can.
    QWidget* RefusedField();
    void ShowRefusedField(QWidget* field);
    void PageChanged(int index);
    void PageOpened(int index);
    void CheckProxyAccount();
    void WriteSettingsFile();
    void NoteLanguageChange();
    void ShowStatusLine();

    void ChooseConnection(ConnectionChoice choice);
    std::optional<QString> ChooseDialupEntry(const QStringList& entries);
    void ShowConnectionChoice();
    void PassiveModeClicked(bool checked);
    void LanguageChosen(bool german);
    void ChooseFont();

    PlotChoice CurrentPlotChoice() const;
    void PlotBoxClicked(PlotBox box, QCheckBox* checkBox, bool checked);
    void WindDisplayClicked(int id);
    void ShowWindDisplay(WindDisplay display);

    void ShipTypeChanged();
    void LengthClassChosen(int lengthClass);
    void ShowMotor();
    void ProxyProtocolChanged();
    // The receiver's source: the port number or a named device, or gpsd's address.
    void LoadGpsSettings(const Settings& s);
    void TakeGpsSettings(Settings& s) const;

    StartedState& started_;
    Settings& settings_;
    MessageSink& messages_;
    Dialer* dialer_;
    WindowTexts texts_;

    QString languageAtActivation_;
    bool languageChangePending_ = false;

    double hullSpeed_ = 0.0;
    double motor_ = 0.0;  // "Motor" behind the rounded threshold shown
    bool motorEdited_ = false;

    QTabWidget* pages_ = nullptr;

    // Server page
    QPushButton* groupLock_ = nullptr;
    QLineEdit* groupName_ = nullptr;
    QLineEdit* groupPassword_ = nullptr;
    QLineEdit* ftpName_ = nullptr;
    QLineEdit* ftpPassword_ = nullptr;
    QLineEdit* customerName_ = nullptr;
    QRadioButton* automaticDownload_ = nullptr;
    QRadioButton* manualDownload_ = nullptr;
    QCheckBox* closeConnection_ = nullptr;
    QCheckBox* passiveMode_ = nullptr;
    QPushButton* passiveLock_ = nullptr;
    QLineEdit* telephone_ = nullptr;
    QLineEdit* serverHost_ = nullptr;
    QSpinBox* serverPort_ = nullptr;
    QSpinBox* ftpTimeout_ = nullptr;
    QButtonGroup* connection_ = nullptr;
    QLabel* statusLine_ = nullptr;

    // General page
    QCheckBox* deleteAutomatically_ = nullptr;
    QSpinBox* deleteDays_ = nullptr;
    QLineEdit* programDir_ = nullptr;
    QLineEdit* dataDir_ = nullptr;
    QLineEdit* backupDir_ = nullptr;
    QGroupBox* languageGroup_ = nullptr;
    QRadioButton* german_ = nullptr;
    QRadioButton* english_ = nullptr;
    QCheckBox* backupCharts_ = nullptr;
    QCheckBox* backupSatellite_ = nullptr;
    QCheckBox* backupForecasts_ = nullptr;
    QCheckBox* backupObservations_ = nullptr;
    QCheckBox* backupReports_ = nullptr;
    QCheckBox* export_ = nullptr;
    QRadioButton* tenthsOfDegree_ = nullptr;
    QRadioButton* degreesMinutes_ = nullptr;
    QButtonGroup* windUnit_ = nullptr;

    // Plot page
    QCheckBox* plotWind_ = nullptr;
    QCheckBox* plotTemperature_ = nullptr;
    QCheckBox* plotPressure_ = nullptr;
    QCheckBox* plotRain_ = nullptr;
    QGroupBox* windGroup_ = nullptr;
    QButtonGroup* windDisplay_ = nullptr;
    QLineEdit* fontName_ = nullptr;
    QSpinBox* fontSize_ = nullptr;
    QComboBox* coastColour_ = nullptr;
    QComboBox* coastWidth_ = nullptr;
    QCheckBox* detailedMap_ = nullptr;
    QCheckBox* largeIcons_ = nullptr;
    QCheckBox* gridHorizontal_ = nullptr;
    QCheckBox* gridVertical_ = nullptr;
    QComboBox* rainStyle_ = nullptr;
    QLabel* extraMapLabel_ = nullptr;
    QLineEdit* extraMap_ = nullptr;

    // Proxy page
    QCheckBox* proxy_ = nullptr;
    QComboBox* proxyProtocol_ = nullptr;
    QLineEdit* proxyAddress_ = nullptr;
    QLineEdit* proxyPort_ = nullptr;
    QLabel* proxyUserLabel_ = nullptr;
    QLineEdit* proxyUser_ = nullptr;
    QLabel* proxyPasswordLabel_ = nullptr;
    QLineEdit* proxyPassword_ = nullptr;
    QCheckBox* proxyLog_ = nullptr;
    QGroupBox* gpsGroup_ = nullptr;
    QComboBox* gpsSource_ = nullptr;  // serial port or gpsd
    QSpinBox* gpsPort_ = nullptr;
    QLineEdit* gpsDevice_ = nullptr;
    QLineEdit* gpsGpsd_ = nullptr;
    QCheckBox* gpsLog_ = nullptr;

    // Ships-info page
    QGroupBox* shipGroup_ = nullptr;
    QRadioButton* sailingYacht_ = nullptr;
    QRadioButton* motorYacht_ = nullptr;
    QLineEdit* shipName_ = nullptr;
    QLabel* lengthLabel_ = nullptr;
    QComboBox* lengthClass_ = nullptr;
    QLabel* hullSpeedLabel_ = nullptr;
    QLabel* speedLabel_ = nullptr;
    QLineEdit* speed_ = nullptr;
    QCheckBox* withMotor_ = nullptr;
    QLineEdit* motorThreshold_ = nullptr;
    QLabel* motorUnit_ = nullptr;
    QLineEdit* windLimit_ = nullptr;
    QLineEdit* seaLimit_ = nullptr;

    // Sequence page
    QCheckBox* fieldDisplay_ = nullptr;
    QCheckBox* meteograms_ = nullptr;
    QCheckBox* analysis_ = nullptr;
    QCheckBox* forecast24_ = nullptr;
    QCheckBox* forecast48_ = nullptr;
    QCheckBox* forecast72_ = nullptr;
    QCheckBox* satellite_ = nullptr;
    QSpinBox* chartInterval_ = nullptr;
    QSpinBox* pictureInterval_ = nullptr;
    QButtonGroup* datePosition_ = nullptr;
    QCheckBox* startAutomatically_ = nullptr;
    QCheckBox* noIniWrite_ = nullptr;
    QListWidget* stations_ = nullptr;
};
