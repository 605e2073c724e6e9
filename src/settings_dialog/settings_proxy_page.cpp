/*
 * Builds the fields for the proxy and the GPS receiver and moves the GPS values between them and a
 * Settings object. Fields that don't apply are greyed out or hidden by handlers on the tick box
 * and the two combo boxes. Those handlers run only on a change, so the starting state is set by a
 * direct call where it matters. The source of the GPS data has no setting of its own: an empty
 * gpsd address means the serial port, and LoadGpsSettings and TakeGpsSettings must both keep to
 * that.
 */
#include "settings_dialog/settings_page_parts.h"

// The proxy and GPS page.

using namespace settings_page;

namespace {

// Where gpsd listens unless told otherwise.
const QString kDefaultGpsd = QStringLiteral("127.0.0.1:2947");

}  // namespace

QWidget* TFEinstel::BuildProxyPage()
{
    proxy_ = CheckBox("CBProxy", "Proxy", "Proxy");
    proxyProtocol_ = new QComboBox;
    proxyProtocol_->setObjectName(QStringLiteral("CBProtokol"));
    proxyProtocol_->addItems({
        QStringLiteral("USER RemoteUser@RemoteServer "),
        QStringLiteral("USER ProxyUser@RemoteServer"),
        QStringLiteral("USER RemoteUser@RemoteServer ProxyUser"),
        QStringLiteral("USER ProxyUser@RemoteUser@RemoteServer"),
        QStringLiteral("USER RemoteUser@ProxyUser@RemoteServer"),
        QStringLiteral("User After Login "),
    });
    // The first five name the USER command the proxy is sent, the same in both languages.
    texts_.Text([this](const QString& text) { proxyProtocol_->setItemText(5, text); },
                QStringLiteral("User After Login "), QStringLiteral("USER nach der Anmeldung"));
    // Connected only after the items are in, because adding the first item to an empty combo box
    // changes its index from -1 to 0. ProxyProtocolChanged would then run before the user and
    // password fields exist.
    connect(proxyProtocol_, &QComboBox::currentIndexChanged, this,
            &TFEinstel::ProxyProtocolChanged);
    proxyAddress_ = LineEdit("EProxyServer");
    proxyPort_ = LineEdit("EProxyPort");
    proxyPort_->setMaximumWidth(kNumberWidth);
    proxyUser_ = LineEdit("EProxyUser");
    proxyPassword_ = LineEdit("EProxyPass");
    proxyPassword_->setEchoMode(QLineEdit::Password);
    proxyUserLabel_ = Label("User", "Benutzer");
    proxyPasswordLabel_ = Label("Password", "Passwort");
    proxyLog_ = CheckBox("CBTestLog", "Logfile", "Logfile");
    // Set before the connection below, so that showing the present state does not write it back.
    proxyLog_->setChecked(started_.state.ProxyLogOn);
    // Ticking the box changes the running state at once, without waiting for the dialog to be
    // accepted.
    connect(proxyLog_, &QCheckBox::toggled, this,
            [this](bool on) { started_.state.ProxyLogOn = on; });
    const auto enableProxy = [this](bool on) {
        for (QWidget* field : std::initializer_list<QWidget*>{
                 proxyProtocol_, proxyAddress_, proxyPort_, proxyUser_, proxyPassword_})
            field->setEnabled(on);
    };
    connect(proxy_, &QCheckBox::toggled, this, enableProxy);
    // The box starts unticked and toggled reports changes only, so the fields have to be disabled
    // once by hand.
    enableProxy(false);

    QGroupBox* proxy = Group("FTP proxy", "FTP Proxy");
    auto* proxyGrid = new QGridLayout(proxy);
    proxyGrid->addWidget(proxy_, 0, 0, 1, 2);
    AddRow(proxyGrid, Label("Proxy protocol", "Proxy-Protokoll"), proxyProtocol_);
    AddRow(proxyGrid, Label("Server", "Server"), proxyAddress_);
    AddRow(proxyGrid, Label("Port", "Port"), proxyPort_);
    AddRow(proxyGrid, proxyUserLabel_, proxyUser_);
    AddRow(proxyGrid, proxyPasswordLabel_, proxyPassword_);
    // rowCount() is one past the last row in use, which puts the box below the password row.
    proxyGrid->addWidget(proxyLog_, proxyGrid->rowCount(), 0, 1, 2);
    proxyGrid->setColumnStretch(1, 1);

    gpsSource_ = new QComboBox;
    gpsSource_->setObjectName(QStringLiteral("CBGpsSource"));
    // Code goes by the index, 0 for the serial port and 1 for gpsd, because the text of item 0
    // changes with the language.
    gpsSource_->addItems({QStringLiteral("Serial port"), QStringLiteral("gpsd")});
    texts_.Text([this](const QString& text) { gpsSource_->setItemText(0, text); },
                QStringLiteral("Serial port"), QStringLiteral("Serielle Schnittstelle"));
    gpsPort_ = new QSpinBox;
    gpsPort_->setObjectName(QStringLiteral("SEGpsPort"));
    gpsPort_->setRange(1, 15);
    // Port numbers stand for /dev/ttyUSB0 to 7 and /dev/ttyS0 to 6; a device named here wins.
    gpsDevice_ = LineEdit("EGpsDevice");
    gpsDevice_->setPlaceholderText(QStringLiteral("/dev/ttyACM0"));
    gpsGpsd_ = LineEdit("EGpsGpsd");
    gpsGpsd_->setPlaceholderText(kDefaultGpsd);
    gpsLog_ = CheckBox("CBGpsLog", "GPSLOG", "GPSLOG");
    // Serial port number and device belong to source 0, the gpsd address to source 1; the fields
    // of the other source keep their contents while disabled.
    const auto enableGpsFields = [this](int source) {
        gpsPort_->setEnabled(source == 0);
        gpsDevice_->setEnabled(source == 0);
        gpsGpsd_->setEnabled(source == 1);
    };
    connect(gpsSource_, &QComboBox::currentIndexChanged, this, enableGpsFields);
    // Matches index 0, which the combo box took when its items were added, before the handler was
    // connected.
    enableGpsFields(0);
    gpsGroup_ = Group("GPS", "GPS");
    auto* gpsGrid = new QGridLayout(gpsGroup_);
    AddRow(gpsGrid, Label("Receiver", "Empfänger"), gpsSource_);
    AddRow(gpsGrid, Label("GPS Port", "GPS Port"), gpsPort_);
    AddRow(gpsGrid, Label("Device", "Gerät"), gpsDevice_);
    AddRow(gpsGrid, Label("gpsd address", "gpsd-Adresse"), gpsGpsd_);
    gpsGrid->addWidget(gpsLog_, gpsGrid->rowCount(), 0, 1, 2);
    gpsGrid->setColumnStretch(1, 1);

    return ColumnPage({proxy, gpsGroup_});
}

// ProxyAccountNeeded counts the protocols from 1 and the combo box from 0, so the first item is
// passed as 1 and the last as 6. Labels are hidden along with their fields; the text in a hidden
// field is kept.
void TFEinstel::ProxyProtocolChanged()
{
    const bool account = ProxyAccountNeeded(proxyProtocol_->currentIndex() + 1);
    for (QWidget* widget : std::initializer_list<QWidget*>{proxyUserLabel_, proxyUser_,
                                                           proxyPasswordLabel_, proxyPassword_})
        widget->setVisible(account);
}

void TFEinstel::LoadGpsSettings(const Settings& s)
{
    // Derives the source from the address. If this changes the index, the handler connected in
    // BuildProxyPage enables the matching fields.
    gpsSource_->setCurrentIndex(s.GpsGpsd.isEmpty() ? 0 : 1);
    gpsPort_->setValue(s.GpsPort);
    gpsDevice_->setText(s.GpsDevice);
    gpsGpsd_->setText(s.GpsGpsd);
}

// Counterpart of LoadGpsSettings. Port and device are taken whichever source is chosen, so a
// detour to gpsd does not lose them.
void TFEinstel::TakeGpsSettings(Settings& s) const
{
    s.GpsPort = gpsPort_->value();
    s.GpsDevice = gpsDevice_->text().trimmed();
    const QString gpsd = gpsGpsd_->text().trimmed();
    // With the serial port chosen the address is stored empty, even if one was typed. With gpsd
    // chosen a blank field gives the default address: "  " is trimmed to nothing and replaced, as
    // an empty setting would bring back the serial port on the next load.
    s.GpsGpsd = gpsSource_->currentIndex() == 0 ? QString() : gpsd.isEmpty() ? kDefaultGpsd : gpsd;
}

bool TFEinstel::GpsLogOn() const
{
    return gpsLog_->isChecked();
}

bool TFEinstel::ProxyLogOn() const
{
    return proxyLog_->isChecked();
}
