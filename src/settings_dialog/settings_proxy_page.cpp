#include "settings_dialog/settings_page_parts.h"

// The proxy and GPS page.

using namespace settings_page;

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
    proxyLog_->setChecked(started_.state.ProxyLogOn);
    connect(proxyLog_, &QCheckBox::toggled, this,
            [this](bool on) { started_.state.ProxyLogOn = on; });
    const auto enableProxy = [this](bool on) {
        for (QWidget* field : std::initializer_list<QWidget*>{
                 proxyProtocol_, proxyAddress_, proxyPort_, proxyUser_, proxyPassword_})
            field->setEnabled(on);
    };
    connect(proxy_, &QCheckBox::toggled, this, enableProxy);
    enableProxy(false);

    QGroupBox* proxy = Group("FTP proxy", "FTP Proxy");
    auto* proxyGrid = new QGridLayout(proxy);
    proxyGrid->addWidget(proxy_, 0, 0, 1, 2);
    AddRow(proxyGrid, Label("Proxy protocol", "Proxy-Protokoll"), proxyProtocol_);
    AddRow(proxyGrid, Label("Server", "Server"), proxyAddress_);
    AddRow(proxyGrid, Label("Port", "Port"), proxyPort_);
    AddRow(proxyGrid, proxyUserLabel_, proxyUser_);
    AddRow(proxyGrid, proxyPasswordLabel_, proxyPassword_);
    proxyGrid->addWidget(proxyLog_, proxyGrid->rowCount(), 0, 1, 2);
    proxyGrid->setColumnStretch(1, 1);

    gpsPort_ = new QSpinBox;
    gpsPort_->setObjectName(QStringLiteral("SEGpsPort"));
    gpsPort_->setRange(1, 15);
    gpsLog_ = CheckBox("CBGpsLog", "GPSLOG", "GPSLOG");
    gpsGroup_ = Group("GPS", "GPS");
    auto* gpsRow = new QHBoxLayout(gpsGroup_);
    gpsRow->addWidget(Label("GPS Port", "GPS Port"));
    gpsRow->addWidget(gpsPort_);
    gpsRow->addSpacing(20);
    gpsRow->addWidget(gpsLog_);
    gpsRow->addStretch();

    return ColumnPage({proxy, gpsGroup_});
}

void TFEinstel::ProxyProtocolChanged()
{
    const bool account = ProxyAccountNeeded(proxyProtocol_->currentIndex() + 1);
    for (QWidget* widget : std::initializer_list<QWidget*>{proxyUserLabel_, proxyUser_,
                                                           proxyPasswordLabel_, proxyPassword_})
        widget->setVisible(account);
}

bool TFEinstel::GpsLogOn() const
{
    return gpsLog_->isChecked();
}

bool TFEinstel::ProxyLogOn() const
{
    return proxyLog_->isChecked();
}
