/*
 * Builds the ship page and keeps the cached speeds hullSpeed_ and motor_ in step with its widgets.
 * A change of ship type goes to ShipTypeChanged, which swaps the visible rows and takes hullSpeed_
 * from the length class or from the typed speed. Choosing a length class goes to
 * LengthClassChosen, which also derives motor_ anew and hands it to ShowMotor. ShowMotor and the
 * motor field's handlers share motorEdited_, so that only typed text flows back into motor_.
 */
#include "settings_dialog/settings_page_parts.h"

// The ships-info page: ship type, length class, speeds, motor and limits.

using namespace settings_page;

QWidget* TFEinstel::BuildShipPage()
{
    sailingYacht_ = RadioButton("RBSegeljacht", "sailing yacht", "Segeljacht");
    motorYacht_ = RadioButton("RBMotorjacht", "motor yacht", "Motorjacht");
    // One connection serves both buttons: they exclude each other, so choosing the motor yacht
    // also toggles this one.
    connect(sailingYacht_, &QRadioButton::toggled, this, &TFEinstel::ShipTypeChanged);
    shipName_ = LineEdit("EShipName");

    lengthLabel_ = Label("length (ft)", "Länge (ft)");
    lengthClass_ = new QComboBox;
    lengthClass_->setObjectName(QStringLiteral("CBLaenge"));
    const char* const kLengths[][2] = {{"up to 24", "bis 24"},    {"25 to 29", "25 bis 29"},
                                       {"30 to 33", "30 bis 33"}, {"34 to 40", "34 bis 40"},
                                       {"41 to 45", "41 bis 45"}, {"46 to 53", "46 bis 53"},
                                       {"54 to 68", "54 bis 68"}, {"69 and more", "ab 69"}};
    for (const auto& length : kLengths) {
        // The row order of kLengths becomes the class number passed to HullSpeedOfClass and
        // MotorAfterLengthClass, so rows must not be reordered alone.
        const int item = lengthClass_->count();
        lengthClass_->addItem(QString());
        texts_.Text([this, item](const QString& text) { lengthClass_->setItemText(item, text); },
                    QString::fromUtf8(length[0]), QString::fromUtf8(length[1]));
    }
    // activated fires for the user's choice only, so setting the index from code leaves motor_ as
    // it is.
    connect(lengthClass_, &QComboBox::activated, this, &TFEinstel::LengthClassChosen);
    hullSpeedLabel_ = new QLabel;
    hullSpeedLabel_->setObjectName(QStringLiteral("LHullSpeed"));

    speedLabel_ = Label("speed [kt]", "Geschwindigkeit [kt]");
    speed_ = LineEdit("ESpeed");
    speed_->setMaximumWidth(kNumberWidth);
    connect(speed_, &QLineEdit::editingFinished, this, [this] {
        hullSpeed_ = MotorVesselSpeedFrom(speed_->text());
        speed_->setText(SpeedText(hullSpeed_));
    });

    withMotor_ = CheckBox("CBMitMotor", "with engine below", "mit Motor ab");
    motorThreshold_ = LineEdit("EMotor");
    motorThreshold_->setMaximumWidth(kNumberWidth);
    motorUnit_ = Label("kt", "kt");
    connect(withMotor_, &QCheckBox::toggled, motorThreshold_, &QLineEdit::setEnabled);
    // textEdited ignores setText, so ShowMotor never marks the field as edited.
    connect(motorThreshold_, &QLineEdit::textEdited, this, [this] { motorEdited_ = true; });
    connect(motorThreshold_, &QLineEdit::editingFinished, this, [this] {
        // The field shows a rounded number: a motor_ of 4.6 appears as 5. Without this test,
        // merely passing through the field would replace 4.6 by what is read from "5".
        if (!motorEdited_)
            return;
        motor_ = MotorThresholdFrom(motorThreshold_->text(), hullSpeed_);
        ShowMotor();
    });

    shipGroup_ = Group("ship data", "Schiffsdaten");
    auto* shipGrid = new QGridLayout(shipGroup_);
    shipGrid->addWidget(sailingYacht_, 0, 0);
    shipGrid->addWidget(motorYacht_, 0, 1);
    shipGrid->addWidget(Label("Name", "Name"), 1, 0);
    shipGrid->addWidget(shipName_, 1, 1, 1, 3);
    AddRow(shipGrid, lengthLabel_, lengthClass_, hullSpeedLabel_);
    AddRow(shipGrid, speedLabel_, speed_);
    AddRow(shipGrid, withMotor_, motorThreshold_, motorUnit_);
    shipGrid->setColumnStretch(3, 1);

    windLimit_ = LineEdit("ELimitff");
    windLimit_->setMaximumWidth(kNumberWidth);
    seaLimit_ = LineEdit("ELimitsea");
    seaLimit_->setMaximumWidth(kNumberWidth);
    QGroupBox* limits = Group("warning thresholds", "Schwellwert f. Warnungen");
    auto* limitGrid = new QGridLayout(limits);
    AddRow(limitGrid, Label("wind:", "Wind:"), windLimit_, Label("kt in gusts", "kt in Böen"));
    AddRow(limitGrid, Label("waves:", "Wellen:"), seaLimit_, Label("m height", "m Höhe"));
    limitGrid->setColumnStretch(3, 1);

    return ColumnPage({shipGroup_, limits});
}

void TFEinstel::ShipTypeChanged()
{
    const bool sailing = sailingYacht_->isChecked();
    // In a motor vessel edition with the sailing yacht chosen, neither the length row nor the
    // speed field is visible; hullSpeed_ still comes from the length class.
    const bool lengthShown = sailing && !IsMotorVesselEdition(started_.state.edition);
    for (QWidget* widget :
         std::initializer_list<QWidget*>{lengthLabel_, lengthClass_, hullSpeedLabel_})
        widget->setVisible(lengthShown);
    speedLabel_->setVisible(!sailing);
    speed_->setVisible(!sailing);
    hullSpeed_ = sailing ? HullSpeedOfClass(lengthClass_->currentIndex())
                         : MotorVesselSpeedFrom(speed_->text());
    hullSpeedLabel_->setText(QStringLiteral("= %1 kt").arg(SpeedText(hullSpeed_)));
}

void TFEinstel::LengthClassChosen(int lengthClass)
{
    hullSpeed_ = HullSpeedOfClass(lengthClass);
    hullSpeedLabel_->setText(QStringLiteral("= %1 kt").arg(SpeedText(hullSpeed_)));
    // The old threshold is an input of the new one, so motor_ must still hold it here.
    motor_ = MotorAfterLengthClass(lengthClass, motor_, true);
    ShowMotor();
}

void TFEinstel::ShowMotor()
{
    motorThreshold_->setText(QString::number(RoundHalfEven(motor_)));
    motorEdited_ = false;
}
