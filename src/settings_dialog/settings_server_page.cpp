/*
 * Builds the login, server and transfer fields and carries out the choice of a connection. A click
 * on a connection button goes to ChooseConnection, which may ask for a dial-up entry and changes
 * settings_ only when the choice can be met. The buttons, the telephone field and the status line
 * are then redrawn from settings_, so a choice that failed falls back to the one still in force.
 * Group login and passive mode are each guarded by a checkable button that must be pressed before
 * they can be edited.
 */
#include "settings_dialog/settings_page_parts.h"

// The server page: group and login, the data server, download mode and how the connection is
// made.

using namespace settings_page;

QWidget* TFEinstel::BuildServerPage()
{
    groupName_ = LineEdit("EGruppenname");
    groupPassword_ = LineEdit("EGruppenpw");
    groupPassword_->setEchoMode(QLineEdit::Password);
    groupLock_ = Button("GroupLock", "change", "ändern");
    // A checkable button stays down when pressed, and its toggled signal carries that state: down
    // means unlocked.
    groupLock_->setCheckable(true);
    texts_.Hint(groupLock_, QStringLiteral("Unlock group name and password"),
                QStringLiteral("Gruppenname und -passwort freigeben"));
    const auto lockGroup = [this](bool unlocked) {
        groupName_->setEnabled(unlocked);
        groupPassword_->setEnabled(unlocked);
    };
    connect(groupLock_, &QPushButton::toggled, this, lockGroup);
    // The button starts up and has sent no signal yet, so the fields are locked here directly.
    lockGroup(false);
    ftpName_ = LineEdit("EFTPName");
    ftpPassword_ = LineEdit("EFTPPW");
    ftpPassword_->setEchoMode(QLineEdit::Password);
    customerName_ = LineEdit("ELoginName");

    QGroupBox* login = Group("Login data/FTP Server KLD", "Zugangsdaten/FTP-Server KLD");
    auto* loginGrid = new QGridLayout(login);
    AddRow(loginGrid, Label("group name", "Gruppenname"), groupName_, groupLock_);
    AddRow(loginGrid, Label("group password", "Gruppenpasswort"), groupPassword_);
    AddRow(loginGrid, Label("user id", "Benutzerkennung"), ftpName_);
    AddRow(loginGrid, Label("password", "Passwort"), ftpPassword_);
    AddRow(loginGrid, Label("customer name", "Kundenname"), customerName_);
    loginGrid->setColumnStretch(1, 1);
    // The row after the last one takes the spare height, so the fields stay together at the top of
    // the group.
    loginGrid->setRowStretch(loginGrid->rowCount(), 1);

    serverHost_ = LineEdit("EHost");
    serverPort_ = new QSpinBox;
    serverPort_->setObjectName(QStringLiteral("SEPort"));
    serverPort_->setRange(1, 65535);
    // Zero would give up at once, an hour is more than any reply needs (the setting's range).
    ftpTimeout_ = new QSpinBox;
    ftpTimeout_->setObjectName(QStringLiteral("SETimeout"));
    ftpTimeout_->setRange(1, 3600);
    QGroupBox* server = Group("data server", "Datenserver");
    auto* serverGrid = new QGridLayout(server);
    AddRow(serverGrid, Label("address", "Adresse"), serverHost_);
    AddRow(serverGrid, Label("port", "Port"), serverPort_);
    AddRow(serverGrid, Label("time-out (seconds)", "Zeitlimit (Sekunden)"), ftpTimeout_);
    serverGrid->setColumnStretch(1, 1);
    serverGrid->setRowStretch(serverGrid->rowCount(), 1);

    automaticDownload_ = RadioButton("RBAutomatisch", "automatic", "automatisch");
    manualDownload_ = RadioButton("RBManuell", "manual download", "manuell herunterladen");
    closeConnection_ = CheckBox("CBBeenden", "close automatically", "automatisch beenden");
    passiveMode_ = CheckBox("CBPassive", "Passive Mode  (FTP)", "Passive Mode  (FTP)");
    passiveLock_ = Button("PassiveLock", "change", "ändern");
    passiveLock_->setCheckable(true);
    texts_.Hint(passiveLock_, QStringLiteral("Unlock the passive mode"),
                QStringLiteral("Passive Mode freigeben"));
    // The state of the button is passed on unchanged as the enabled state of the box, so pressing
    // unlocks it and releasing locks it.
    connect(passiveLock_, &QPushButton::toggled, passiveMode_, &QCheckBox::setEnabled);
    passiveMode_->setEnabled(false);
    // clicked and not toggled, so that PassiveModeClicked can untick the box without being called
    // again.
    connect(passiveMode_, &QCheckBox::clicked, this, &TFEinstel::PassiveModeClicked);

    QGroupBox* transfer = Group("transfer", "Übertragung");
    auto* transferGrid = new QGridLayout(transfer);
    transferGrid->addWidget(automaticDownload_, 0, 0);
    transferGrid->addWidget(manualDownload_, 0, 1);
    transferGrid->addWidget(closeConnection_, 1, 0, 1, 2);
    transferGrid->addWidget(passiveMode_, 2, 0, 1, 2);
    transferGrid->addWidget(passiveLock_, 2, 2);

    connection_ = new QButtonGroup(this);
    QGroupBox* kind = Group(" kind of connection ", " Art der Verbindung ");
    auto* kindGrid = new QGridLayout(kind);
    const struct {
        ConnectionChoice choice;
        const char* name;
        const char* english;
        const char* german;
    } kChoices[] = {
        {ConnectionChoice::ProviderDialup, "RBProvider", "Provider/ WWW(dial-up)",
         "Provider/ WWW(DFÜ)"},
        {ConnectionChoice::ProviderLan, "RBLan", "Provider/WWW(LAN/DSL)", "Provider/WWW(LAN/DSL)"},
        {ConnectionChoice::Dialup, "RBDfue", "dial-up", "DFÜ"},
        {ConnectionChoice::ChooseDialup, "RBDfueWahl", "choose dial-up", "Wahl der DFÜ"},
    };
    // The enum value is used twice, as the button's id and as its row in the grid. The four values
    // have to stay within 0 to 3, because the telephone field sits in row 4.
    for (const auto& c : kChoices) {
        QRadioButton* button = RadioButton(c.name, c.english, c.german);
        connection_->addButton(button, int(c.choice));
        kindGrid->addWidget(button, int(c.choice), 0, 1, 2);
    }
    // idClicked comes only from the user, so the setChecked in ShowConnectionChoice does not start
    // another choice.
    connect(connection_, &QButtonGroup::idClicked, this,
            [this](int id) { ChooseConnection(ConnectionChoice(id)); });
    telephone_ = LineEdit("ETelefon");
    kindGrid->addWidget(Label("telephone", "Telefon"), 4, 0);
    kindGrid->addWidget(telephone_, 4, 1);
    kindGrid->setRowStretch(5, 1);

    // Must be created before the binding below, whose handler writes to it through ShowStatusLine.
    // That handler ignores the text it is given, because the line also contains the connection.
    statusLine_ = new QLabel;
    statusLine_->setObjectName(QStringLiteral("StatusLine"));
    statusLine_->setFrameShape(QFrame::StyledPanel);
    // Bound like a caption so that a switch of language rewords it at once.
    KeyedCaption(QStringLiteral("STR4"), [this](const QString&) { ShowStatusLine(); });

    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->addWidget(login, 0, 0);
    grid->addWidget(server, 1, 0);
    grid->addWidget(transfer, 0, 1);
    grid->addWidget(kind, 1, 1);
    grid->addWidget(statusLine_, 2, 0, 1, 2);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    return page;
}

// Puts the line together afresh from the caption and settings_, so it has to be called after each
// change to the connection.
void TFEinstel::ShowStatusLine()
{
    statusLine_->setText(texts_(QStringLiteral("STR4")) + ConnectionShown(settings_));
}

// Takes the button from settings_.Devicenr, not from the last click, which is what undoes a click
// that led to nothing. The telephone field can be edited only while Devicenr is 1.
void TFEinstel::ShowConnectionChoice()
{
    connection_->button(int(ConnectionChoiceOf(settings_.Devicenr)))->setChecked(true);
    telephone_->setEnabled(settings_.Devicenr == 1);
}

// Asks for one of the entries and returns it only if the dialer accepts it; cancelling or a
// refusal gives nullopt. dialer_ must not be null here. ChooseConnection ensures that, as its list
// of entries is empty without a dialer.
std::optional<QString> TFEinstel::ChooseDialupEntry(const QStringList& entries)
{
    bool ok = false;
    // The stored entry is preselected. If it is no longer in the list, indexOf gives -1, which is
    // raised to 0 so that the first entry is selected. The false makes the list fixed, so no other
    // name can be typed.
    const QString entry = QInputDialog::getItem(
        this, windowTitle(), texts_(QStringLiteral("DialupEntry")), entries,
        int(std::max<qsizetype>(0, entries.indexOf(settings_.DfueEintrag))), false, &ok);
    if (!ok || !dialer_->ChooseEntry(entry))
        return std::nullopt;
    return entry;
}

// The two provider choices need no entry and apply directly. The dial-up choices first need an
// entry, and settings_ is left alone until there is one.
void TFEinstel::ChooseConnection(ConnectionChoice choice)
{
    if (choice == ConnectionChoice::ProviderDialup || choice == ConnectionChoice::ProviderLan) {
        ApplyConnectionChoice(settings_, choice);
    } else {
        // A missing dialer is treated like one without entries, so both lead to the same warning.
        const QStringList entries = dialer_ ? dialer_->Entries() : QStringList();
        // Stays empty after a warning, a cancelled dialog or a refused entry. Dialup takes the
        // stored entry without asking if there is one; ChooseDialup asks each time, as does Dialup
        // when nothing is stored.
        std::optional<QString> entry;
        if (entries.isEmpty())
            messages_.Warning(texts_(QStringLiteral("STR6")));
        else if (choice == ConnectionChoice::Dialup && !settings_.DfueEintrag.isEmpty())
            entry = settings_.DfueEintrag;
        else
            entry = ChooseDialupEntry(entries);
        // Without an entry the connection stays what it was.
        if (entry)
            ApplyConnectionChoice(settings_, choice, *entry);
    }
    // Needed on failure too: Qt has already marked the clicked button, and this moves the mark
    // back to the connection in settings_.
    ShowConnectionChoice();
    ShowStatusLine();
}

// Only switching on is confirmed; switching off goes through unasked. A refused question unticks
// the box again.
void TFEinstel::PassiveModeClicked(bool checked)
{
    if (checked && !messages_.Question(texts_(QStringLiteral("STR7"))))
        passiveMode_->setChecked(false);
    // Releases the lock button whatever the answer, and its toggled signal disables the box. Each
    // unlocking is therefore good for one click.
    passiveLock_->setChecked(false);
}
