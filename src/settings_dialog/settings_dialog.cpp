/*
 * Fills six tabbed pages of controls from the shared settings and copies them back, using the
 * conversion rules of settings_rules. A page change checks the fields that can be refused, takes
 * every page's values, writes the file, and loads the controls again so that they show what the
 * rules made of the input. OK does the same without the reload and then closes, while Cancel takes
 * the values but writes no file. Loading and taking mirror each other, so a setting added to one
 * normally needs its line in the other. The constructor must build the pages, apply the edition
 * and connect the tab signal before the first load.
 */
#include "settings_dialog/settings_dialog.h"

#include "data/station_choice.h"
#include "settings/server_address.h"
#include "settings_dialog/settings_page_parts.h"
#include "widgets/help_file.h"

using namespace settings_page;

// The table is a local static, built on the first call and kept for the rest of the run, so the
// returned reference stays valid.
const TextTable& SettingsDialogTexts()
{
    static const TextTable table{
        {"STR1", "general", "Allgemeines"},
        {"STR2", "plot/print options", "Plot/Druck Optionen"},
        {"STR4", "connection via: ", "Verbindung über: "},
        {"STR5", "Only 4 graphs on a page allowed", "Maximal 4 Plots pro Seite möglich!"},
        {"STR6", "No DUN found! Install a connecting device (modem,  ISDN etc) ",
         "Kein DFÜ Eintrag gefunden! Installieren Sie ein Gerät für die  Verbindung (Modem, "
         "ISDN etc.)"},
        {"STR7", "Passive mode might be needed by firewalls, do you want change?",
         "Passive Mode kann bei Firewalls benötigt werden, wirklich ändern?"},
        {"STR8", "ships info", "Schiffs info"},
        {"STR9", "Proxy: User and/or password are missing. ",
         "Proxy: Benutzer und/oder Passwort fehlen!"},
        {"PortNotANumber", "The proxy port must be a number from 0 to 65535.",
         "Der Proxy-Port muss eine Zahl von 0 bis 65535 sein."},
        {"ServerNotAnAddress",
         "The data server must be a host name or an IP address, without blanks and without the "
         "port, which has a field of its own.",
         "Der Datenserver muss ein Rechnername oder eine IP-Adresse sein, ohne Leerzeichen und "
         "ohne den Port, der sein eigenes Feld hat."},
        {"SettingsNotWritten", "The settings could not be saved to",
         "Die Einstellungen konnten nicht gespeichert werden in"},
        {"DialupEntry", "Dial-up connection:", "DFÜ-Verbindung:"},
    };
    return table;
}

// settings_ refers to the settings inside started, so whatever the dialog takes is at once visible
// to other users of that state. Both started and messages must outlive the dialog.
TFEinstel::TFEinstel(StartedState& started, MessageSink& messages, Dialer* dialer, QWidget* parent)
    : QDialog(parent),
      started_(started),
      settings_(started.settings),
      messages_(messages),
      dialer_(dialer),
      texts_(SettingsDialogTexts()),
      languageAtActivation_(started.settings.Language)
{
    setObjectName(QStringLiteral("TFEinstel"));
    texts_.Caption(this, QStringLiteral("Settings"), QStringLiteral("Einstellungen"));
    const Edition edition = started_.state.edition;

    // The tabs must be added in the order of the Page enum, because its values serve as tab
    // indexes for the captions, for hiding pages and in PageOpened().
    pages_ = new QTabWidget;
    pages_->addTab(BuildServerPage(), QString());
    pages_->addTab(BuildGeneralPage(), QString());
    pages_->addTab(BuildPlotPage(), QString());
    pages_->addTab(BuildProxyPage(), QString());
    pages_->addTab(BuildShipPage(), QString());
    pages_->addTab(BuildSequencePage(), QString());
    const auto tabText = [this](int page) {
        return [this, page](const QString& text) { pages_->setTabText(page, text); };
    };
    texts_.Text(tabText(ServerPage), QStringLiteral("&Server"), QStringLiteral("&Server"));
    KeyedCaption(QStringLiteral("STR1"), tabText(GeneralPage));
    KeyedCaption(QStringLiteral("STR2"), tabText(PlotPage));
    // LITORA hides the GPS group in ApplyEdition(), so its tab does not mention GPS.
    if (edition == Edition::LITORA)
        texts_.Text(tabText(ProxyPage), QStringLiteral("Proxy Server"),
                    QStringLiteral("Proxy Server"));
    else
        texts_.Text(tabText(ProxyPage), QStringLiteral("&Proxy/ GPS"),
                    QStringLiteral("&Proxy/ GPS"));
    KeyedCaption(QStringLiteral("STR8"), tabText(ShipPage));
    texts_.Text(tabText(SequencePage), QStringLiteral("&Advanced"), QStringLiteral("&Erweitert"));

    QPushButton* ok = Button("OkBtn", "&ok", "&OK");
    QPushButton* cancel = Button("CancelBtn", "&cancel", "&Abbruch");
    QPushButton* help = Button("HelpBtn", "&help", "&Hilfe");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TFEinstel::accept);
    connect(cancel, &QPushButton::clicked, this, &TFEinstel::reject);
    connect(help, &QPushButton::clicked, this,
            [this] { ShowHelp(this, started_, SettingsPageTopic(pages_->currentIndex())); });

    auto* buttons = new QVBoxLayout;
    // Leaves the height of the tab bar free, so that the buttons start level with the page and not
    // with the tabs.
    buttons->addSpacing(pages_->tabBar()->sizeHint().height());
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    // pages_ was created without a parent; the layout installed on the dialog makes the dialog its
    // owner.
    layout->addWidget(pages_, 1);
    layout->addLayout(buttons);

    ApplyEdition();
    // Connected only now, because adding the first tab already emits currentChanged. PageChanged()
    // would then take controls that are not yet filled and write them to the file.
    connect(pages_, &QTabWidget::currentChanged, this, &TFEinstel::PageChanged);
    // Filled at once, so that no close ever takes unfilled controls.
    LoadSettingsIntoDialog();
    resize(sizeHint());
}

// --- Building the pages ---

QLabel* TFEinstel::Label(const char* english, const char* german)
{
    // The captions are read as UTF-8 because the German ones contain umlauts; object names are
    // plain Latin-1.
    auto* label = new QLabel;
    texts_.Caption(label, QString::fromUtf8(english), QString::fromUtf8(german));
    return label;
}

QCheckBox* TFEinstel::CheckBox(const char* name, const char* english, const char* german)
{
    return Captioned<QCheckBox>(name, english, german);
}

QRadioButton* TFEinstel::RadioButton(const char* name, const char* english, const char* german)
{
    return Captioned<QRadioButton>(name, english, german);
}

QPushButton* TFEinstel::Button(const char* name, const char* english, const char* german)
{
    return Captioned<QPushButton>(name, english, german);
}

QGroupBox* TFEinstel::Group(const char* english, const char* german)
{
    auto* group = new QGroupBox;
    texts_.Caption(group, QString::fromUtf8(english), QString::fromUtf8(german));
    return group;
}

QLineEdit* TFEinstel::LineEdit(const char* name)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

// Looks the key up in both languages at once and hands the pair to texts_ with the setter, so a
// keyed text is treated like one given in place.
void TFEinstel::KeyedCaption(const QString& key, std::function<void(const QString&)> set)
{
    const TextTable& table = texts_.Keyed();
    texts_.Text(std::move(set), table.Text(key, Language::English),
                table.Text(key, Language::German));
}

// Hidden controls are still filled and mostly still read back. For VELIRA the type buttons are
// hidden but TakeSettingsFromDialog() reads them all the same, and ApplyEditionShipType() then
// sets the type that the edition demands.
void TFEinstel::ApplyEdition()
{
    const Edition edition = started_.state.edition;
    if (edition == Edition::LITORA) {
        shipGroup_->hide();
        gpsGroup_->hide();
    }
    if (edition == Edition::LITORA || edition == Edition::NAVIRO)
        pages_->setTabVisible(ShipPage, false);
    if (edition == Edition::VELIRA || IsMotorVesselEdition(edition)) {
        sailingYacht_->hide();
        motorYacht_->hide();
    }
    if (IsMotorVesselEdition(edition)) {
        withMotor_->hide();
        motorThreshold_->hide();
        motorUnit_->hide();
    }
    extraMapLabel_->setVisible(IsMotorVesselEdition(edition));
    extraMap_->setVisible(IsMotorVesselEdition(edition));
    pages_->setTabVisible(SequencePage, started_.state.StartedWithArgument);
}

// --- Settings in and out ---

void TFEinstel::LoadSettingsIntoDialog()
{
    // Loading is not purely reading: s is the live settings object, and the export flag and the
    // ship type are corrected in it along the way.
    Settings& s = settings_;
    const Edition edition = started_.state.edition;

    groupName_->setText(s.GruppenName);
    groupPassword_->setText(s.GruppenPw);
    ftpName_->setText(s.FtpName);
    ftpPassword_->setText(s.FtpPw);
    customerName_->setText(s.LoginName);
    automaticDownload_->setChecked(s.FtpAutomatisch);
    manualDownload_->setChecked(!s.FtpAutomatisch);
    closeConnection_->setChecked(s.CloseConnection);
    passiveMode_->setChecked(s.FtpPassiveMode);
    telephone_->setText(s.Dfue);
    // A stored host that cannot be parsed is shown unchanged with port 21, the standard FTP port,
    // so the user can see and correct it.
    const ServerAddress server = ParseServerAddress(s.Host).value_or(ServerAddress{s.Host, 21});
    serverHost_->setText(server.host);
    serverPort_->setValue(server.port);
    ftpTimeout_->setValue(s.FtpTimeout);
    ShowConnectionChoice();
    ShowStatusLine();

    deleteAutomatically_->setChecked(s.LoeschAutom);
    deleteDays_->setValue(s.LoeschTag);
    programDir_->setText(s.ProgramDir);
    dataDir_->setText(s.DataDir);
    backupDir_->setText(s.BackupDir);
    const bool german = LanguageOf(s.Language) == Language::German;
    german_->setChecked(german);
    english_->setChecked(!german);
    // LITORA keeps the language it started with.
    if (edition == Edition::LITORA)
        languageGroup_->setEnabled(false);
    backupCharts_->setChecked(s.BmpBk);
    backupSatellite_->setChecked(s.SatBk);
    backupForecasts_->setChecked(s.VhBk);
    backupObservations_->setChecked(s.AktBk);
    backupReports_->setChecked(s.XXBk);
    // Must come before the box is shown or hidden, since ExportBoxShown() decides from this value.
    if (!ExportOffered(edition))
        s.DatenExport = 0;
    export_->setVisible(ExportBoxShown(edition, s.DatenExport));
    // Any value from 2 up shows as ticked and is taken back as 2, so a stored 3 becomes 2 at the
    // next take.
    export_->setChecked(s.DatenExport >= 2);
    degreesMinutes_->setChecked(s.GradMin);
    tenthsOfDegree_->setChecked(!s.GradMin);
    // button() returns null for an unknown id, so a stored value out of range is brought to the
    // nearest end first: 7 selects button 2, -1 selects button 0.
    windUnit_->button(std::clamp(s.FFUnit, 0, 2))->setChecked(true);

    plotWind_->setChecked(s.Wind);
    plotTemperature_->setChecked(s.Temperatur);
    plotPressure_->setChecked(s.Druck);
    plotRain_->setChecked(s.Rain);
    windGroup_->setVisible(s.Wind);
    ShowWindDisplay(WindDisplayOf(s));
    fontName_->setText(s.FontName);
    fontSize_->setValue(s.FontSize);
    // A colour that is not in the list gives index -1, which leaves the box without a selection;
    // taking the settings recognises that and keeps the colour.
    coastColour_->setCurrentIndex(CoastColourIndex(s.FarbeKueste));
    // Widths count from 1 and list places from 0: width 2 selects place 1, and taking adds the 1
    // again.
    coastWidth_->setCurrentIndex(CoastWidthChoice(s.BreiteKueste) - 1);
    detailedMap_->setChecked(s.Map);
    largeIcons_->setChecked(s.Icons);
    gridHorizontal_->setChecked(s.RasterHorizontal);
    gridVertical_->setChecked(s.RasterVertikal);
    rainStyle_->setCurrentIndex(std::clamp(s.RainStyle, 0, 3));
    extraMap_->setText(s.Karte);

    proxy_->setChecked(s.Proxy);
    // Protocols 1 to 6 are list places 0 to 5. Any other number leaves nothing selected, and the
    // stored number then survives a take unless the user picks a scheme.
    proxyProtocol_->setCurrentIndex(s.Protocol >= 1 && s.Protocol <= 6 ? s.Protocol - 1 : -1);
    ProxyProtocolChanged();
    proxyAddress_->setText(s.ProxyAddress);
    proxyPort_->setText(QString::number(s.ProxyPort));
    proxyUser_->setText(s.ProxyUser);
    proxyPassword_->setText(s.ProxyPass);
    LoadGpsSettings(s);

    // Runs before the ship controls are filled, so they show the corrected values: for EXPLORA a
    // Class of 0 becomes 10 and the speed field shows 10 knots.
    ApplyEditionShipType(s, edition);
    shipName_->setText(s.ShipName);
    // Class has two meanings, so both controls are filled from it whatever the type: a Class of 3
    // selects length class 3 and also shows 3 knots. The ship type decides which of them is taken
    // back.
    lengthClass_->setCurrentIndex(LengthClassOf(s.Class));
    speed_->setText(SpeedText(MotorVesselSpeed(s.Class, edition)));
    {
        // Both buttons, so that the page is right even when the type did not change.
        const QSignalBlocker blockSailing(sailingYacht_);
        sailingYacht_->setChecked(s.Schiffstyp);
        motorYacht_->setChecked(!s.Schiffstyp);
    }
    ShipTypeChanged();
    // A sailing yacht without a stored threshold gets 0.4 of its hull speed, for instance 2.8 at 7
    // knots. It must be set before ShowMotor(), which shows it.
    motor_ = s.Schiffstyp ? MotorAfterLengthClass(s.Class, s.Motor, false) : s.Motor;
    withMotor_->setChecked(s.MitMotor);
    motorThreshold_->setEnabled(s.MitMotor);
    ShowMotor();
    windLimit_->setText(QString::number(s.Limitff));
    seaLimit_->setText(QString::number(s.Limitsea));

    fieldDisplay_->setChecked(s.Felddarstellung);
    meteograms_->setChecked(s.Meteogramme);
    analysis_->setChecked(s.Analyse);
    forecast24_->setChecked(s.Std24);
    forecast48_->setChecked(s.Std48);
    forecast72_->setChecked(s.Std72);
    satellite_->setChecked(s.Satbild);
    chartInterval_->setValue(s.KartenIntervall);
    pictureInterval_->setValue(s.BildIntervall);
    datePosition_->button(std::clamp(s.Legende, 0, 3))->setChecked(true);
    startAutomatically_->setChecked(s.Automatisch);
    noIniWrite_->setChecked(s.Iniwrite);
}

// Checks the server before the proxy port and stops at the first bad field, so one call gives at
// most one message. Calling it again while the field is still bad repeats the message, which is
// why callers return instead of going on to TakeSettingsFromDialog().
QWidget* TFEinstel::RefusedField()
{
    if (!ServerAddressFrom(serverHost_->text(), serverPort_->value())) {
        messages_.Warning(texts_(QStringLiteral("ServerNotAnAddress")));
        return serverHost_;
    }
    if (!ProxyPortFrom(proxyPort_->text())) {
        messages_.Warning(texts_(QStringLiteral("PortNotANumber")));
        return proxyPort_;
    }
    return nullptr;
}

bool TFEinstel::TakeSettingsFromDialog()
{
    // Checked before the first assignment, so the settings are taken completely or not at all. It
    // also guarantees that the optional results for the server address and the proxy port hold a
    // value when they are dereferenced below.
    if (RefusedField())
        return false;
    Settings& s = settings_;
    const Edition edition = started_.state.edition;

    // The connection and the language are taken as they are chosen.
    s.GruppenName = groupName_->text();
    s.GruppenPw = groupPassword_->text();
    s.FtpName = ftpName_->text();
    s.FtpPw = ftpPassword_->text();
    TakeCustomerName(s, edition, customerName_->text());
    s.FtpAutomatisch = automaticDownload_->isChecked();
    s.CloseConnection = closeConnection_->isChecked();
    s.FtpPassiveMode = passiveMode_->isChecked();
    s.Dfue = telephone_->text();
    s.Host = ServerAddressText(*ServerAddressFrom(serverHost_->text(), serverPort_->value()));
    s.FtpTimeout = ftpTimeout_->value();

    s.LoeschAutom = deleteAutomatically_->isChecked();
    s.LoeschTag = deleteDays_->value();
    s.ProgramDir = programDir_->text();
    s.DataDir = dataDir_->text();
    s.BackupDir = backupDir_->text();
    s.BmpBk = backupCharts_->isChecked();
    s.SatBk = backupSatellite_->isChecked();
    s.VhBk = backupForecasts_->isChecked();
    s.AktBk = backupObservations_->isChecked();
    s.XXBk = backupReports_->isChecked();
    // isHidden() is true only when the box itself was hidden, whereas isVisible() would also be
    // false whenever another page is in front. Skipping a hidden box keeps the stored 0, which
    // would otherwise become 1.
    if (!export_->isHidden())
        s.DatenExport = DatenExportFrom(export_->isChecked());
    s.GradMin = degreesMinutes_->isChecked();
    s.FFUnit = windUnit_->checkedId();

    s.Wind = plotWind_->isChecked();
    s.Temperatur = plotTemperature_->isChecked();
    s.Druck = plotPressure_->isChecked();
    s.Rain = plotRain_->isChecked();
    // The button ids must equal the WindDisplay values, since the id is cast directly.
    SetWindDisplay(s, WindDisplay(windDisplay_->checkedId()));
    s.FontName = fontName_->text();
    s.FontSize = fontSize_->value();
    // A colour from elsewhere that the list does not offer stays as it is.
    if (coastColour_->currentIndex() >= 0)
        s.FarbeKueste = CoastColours()[coastColour_->currentIndex()].value;
    s.BreiteKueste = coastWidth_->currentIndex() + 1;
    s.Map = detailedMap_->isChecked();
    s.Icons = largeIcons_->isChecked();
    s.RasterHorizontal = gridHorizontal_->isChecked();
    s.RasterVertikal = gridVertical_->isChecked();
    s.RainStyle = rainStyle_->currentIndex();
    if (IsMotorVesselEdition(edition))
        s.Karte = extraMap_->text();

    s.Proxy = proxy_->isChecked();
    if (proxyProtocol_->currentIndex() >= 0)
        s.Protocol = proxyProtocol_->currentIndex() + 1;
    s.ProxyAddress = proxyAddress_->text();
    s.ProxyPort = *ProxyPortFrom(proxyPort_->text());
    s.ProxyUser = proxyUser_->text();
    s.ProxyPass = proxyPassword_->text();
    TakeGpsSettings(s);

    s.Schiffstyp = sailingYacht_->isChecked();
    s.ShipName = shipName_->text();
    // For a sailing yacht Class is the place in the length list, for a motor vessel the speed in
    // whole knots. A typed 6.4 gives a hullSpeed_ of 6.4 but a Class of 6, and the next load fills
    // the field from Class.
    if (s.Schiffstyp) {
        s.Class = lengthClass_->currentIndex();
        hullSpeed_ = HullSpeedOfClass(s.Class);
    } else {
        hullSpeed_ = MotorVesselSpeedFrom(speed_->text());
        s.Class = RoundHalfEven(hullSpeed_);
    }
    // Has to follow the assignments of type and Class, because it overrides what the hidden type
    // buttons gave.
    ApplyEditionShipType(s, edition);
    // The field shows a rounded threshold, so it is read only after an edit; otherwise the exact
    // motor_ is stored and saving repeatedly does not wear it down. hullSpeed_ must be up to date
    // here, as text that is no number falls back to 0.4 of it.
    if (motorEdited_)
        motor_ = MotorThresholdFrom(motorThreshold_->text(), hullSpeed_);
    s.Motor = motor_;
    s.MitMotor = withMotor_->isChecked();
    s.Limitff = WarningLimitFrom(windLimit_->text(), kDefaultWindLimit);
    s.Limitsea = WarningLimitFrom(seaLimit_->text(), kDefaultSeaLimit);

    s.Felddarstellung = fieldDisplay_->isChecked();
    s.Meteogramme = meteograms_->isChecked();
    s.Analyse = analysis_->isChecked();
    s.Std24 = forecast24_->isChecked();
    s.Std48 = forecast48_->isChecked();
    s.Std72 = forecast72_->isChecked();
    s.Satbild = satellite_->isChecked();
    s.KartenIntervall = chartInterval_->value();
    s.BildIntervall = pictureInterval_->value();
    s.Legende = datePosition_->checkedId();
    s.Automatisch = startAutomatically_->isChecked();
    s.Iniwrite = noIniWrite_->isChecked();
    return true;
}

// --- Opening, page changes and closing ---

void TFEinstel::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, such as restoring a minimised window.
    // Loading then would throw away edits not yet taken.
    if (event->spontaneous())
        return;
    LoadSettingsIntoDialog();
    languageAtActivation_ = settings_.Language;
    // Showing the dialog does not change the tab, so PageChanged() does not run and the current
    // page has to be opened here.
    PageOpened(pages_->currentIndex());
}

void TFEinstel::ShowRefusedField(QWidget* field)
{
    // Without the block, going back to the field's page would emit currentChanged and run
    // PageChanged(), which would report the same field again.
    const QSignalBlocker block(pages_);
    for (int page = 0; page < pages_->count(); ++page) {
        if (pages_->widget(page)->isAncestorOf(field))
            pages_->setCurrentIndex(page);
    }
    field->setFocus();
}

// The tab has already switched when this runs. The check covers all pages, so a bad server address
// brings the user back to the server page whichever page was left.
void TFEinstel::PageChanged(int index)
{
    if (QWidget* refused = RefusedField()) {
        // Back to the value that was refused, leaving the file as it is.
        ShowRefusedField(refused);
        return;
    }
    TakeSettingsFromDialog();
    WriteSettingsFile();
    // Shows the values as they were taken: a wind limit typed as letters comes back as 34.
    LoadSettingsIntoDialog();
    PageOpened(index);
}

void TFEinstel::PageOpened(int index)
{
    if (index == ProxyPage) {
        CheckProxyAccount();
    } else if (index == SequencePage) {
        // These corrections change only the controls and reach the settings at the next take.
        // PageOpened() must therefore run after LoadSettingsIntoDialog(), which would overwrite
        // them.
        chartInterval_->setValue(OpeningChartInterval(chartInterval_->value()));
        pictureInterval_->setValue(OpeningPictureInterval(pictureInterval_->value()));
        // Replaces the whole station list each time the page opens; a missing file leaves it
        // empty.
        SetSelectedStations(ReadStationSelection(
            SelectionFilePathIn(settings_.ProgramDir, QStringLiteral("Aktselect.txt"))));
    }
}

// Only warns and never holds the user back. With no scheme selected the index -1 becomes protocol
// 0, which needs no account.
void TFEinstel::CheckProxyAccount()
{
    if (ProxyAccountMissing(proxyProtocol_->currentIndex() + 1, proxyUser_->text(),
                            proxyPassword_->text()))
        messages_.Warning(texts_(QStringLiteral("STR9")));
}

// A failed save is reported but not passed on: the values stay in memory, and OK still closes the
// dialog.
void TFEinstel::WriteSettingsFile()
{
    if (!SaveSettings(started_))
        messages_.Warning(texts_(QStringLiteral("SettingsNotWritten")) + u' ' +
                          started_.settingsContext.filePath);
}

// Compares with the language at the last showing, so switching to the other one and back announces
// nothing. The new language becomes the basis, which keeps one change from being announced twice,
// and the flag is set before the signal so that receivers already find it set.
void TFEinstel::NoteLanguageChange()
{
    if (settings_.Language == languageAtActivation_)
        return;
    languageAtActivation_ = settings_.Language;
    languageChangePending_ = true;
    Q_EMIT LanguageChanged();
}

void TFEinstel::accept()
{
    CheckProxyAccount();
    if (QWidget* refused = RefusedField()) {
        // Stays open, so that the value can be put right before anything is saved.
        ShowRefusedField(refused);
        return;
    }
    TakeSettingsFromDialog();
    WriteSettingsFile();
    NoteLanguageChange();
    QDialog::accept();
}

// Escape and the window's close button end here too. The result of taking is ignored on purpose: a
// refused value brings its message, but the dialog closes all the same.
void TFEinstel::reject()
{
    CheckProxyAccount();
    // A value that cannot be taken leaves the settings as they were.
    TakeSettingsFromDialog();
    NoteLanguageChange();
    QDialog::reject();
}
