// The chart window's GPS receiver: the menu, the status panel and the own ship's marker.
#include "chart/chart_window.h"
#include "gps/gps_settings.h"

#include <QAction>
#include <QPainter>

// Runs the GPS receiver for the chart and turns what it reports into a status text, a marker and,
// where allowed, a change of time step. Valid fixes and losses both go through the own ship's
// track, whose answer decides whether the chart is redrawn. Starting closes a running receiver
// first, so a second start begins with a fresh track. The stored setting follows whether the
// receiver really runs, so a failed start leaves it off.
void TFKarte::StartGps()
{
    CloseGps();
    Settings& settings = started_.settings;
    const std::optional<GpsSource> source = GpsSourceOf(settings);
    if (!source || !gps_->Start(*source)) {
        const QString where =
            source ? GpsSourceText(*source) + QStringLiteral(": ") + gps_->ErrorText()
                   : QStringLiteral("Com %1").arg(settings.GpsPort);
        messages_.Warning(texts_(QStringLiteral("STR45")) + QStringLiteral(" ( ") + where +
                          QStringLiteral(" )"));
    }
    // The log switch may be unset, and calling an empty std::function throws, hence the test
    // before the call.
    gpsLogging_ = gps_->IsRunning() && gpsLogOn_ && gpsLogOn_();
    if (gpsLogging_)
        gpsLog_.Begin();
    settings.GpsOn = gps_->IsRunning();
    CheckGpsMenu();
    if (gps_->IsRunning())
        ShowGpsSignal();
    else
        ShowCount();
    MarkBackgroundStale();
    Redraw();
}

void TFKarte::StopGps()
{
    CloseGps();
    started_.settings.GpsOn = false;
    CheckGpsMenu();
    ShowCount();
    MarkBackgroundStale();
    Redraw();
}

void TFKarte::CloseGps()
{
    gps_->Stop();
    gpsLogging_ = false;
    ownShip_.Restart();
}

void TFKarte::SetGpsSilenceLimit(std::chrono::milliseconds limit)
{
    gps_->SetSilenceLimit(limit);
}

void TFKarte::CheckGpsMenu()
{
    // Both actions are created together in BuildGpsMenu, so one test covers the two.
    if (gpsStart_ == nullptr)
        return;
    gpsStart_->setChecked(gps_->IsRunning());
    gpsStop_->setChecked(!gps_->IsRunning());
}

void TFKarte::ShowGpsSignal()
{
    status_[2]->setStyleSheet(QString());
    status_[2]->setText(texts_(GpsSignalTextKey(ownShip_.Signal())));
}

void TFKarte::OnGpsReading(const RmcReading& reading)
{
    if (reading.outcome != RmcOutcome::Valid) {
        TakeGpsLoss(GpsSignal::Bad);
        return;
    }
    const OwnShipChange change = ownShip_.TakeFix(reading.fix, ChartAreaOf(started_.settings));
    ShowGpsSignal();
    // The weather at the ship's time; route planning keeps the step of its own.
    if (change.followFix && time_.kind != DataKind::Observations && !started_.state.RouteMode) {
        const int step = StepOfFix(time_, reading.fix.time);
        // Several fixes can fall into one step; only a fix that leads to another step changes the
        // chart's time.
        if (step != time_.CurrentStep)
            ShowStep(step, time_.StepTime(step));
    }
    if (change.redraw)
        Redraw();
}

void TFKarte::TakeGpsLoss(GpsSignal signal)
{
    const OwnShipChange change = ownShip_.TakeLoss(signal);
    ShowGpsSignal();
    if (change.redraw)
        Redraw();
}

void TFKarte::OnGpsTrouble(GpsTrouble trouble, const QString& detail)
{
    // Trouble with a receiver that still runs changes nothing but the panel's text: setting, menu
    // and marker stay.
    if (!gps_->IsRunning()) {
        // The source is gone: the last fix stays, marked as old, and the menu says so.
        ownShip_.TakeLoss(GpsSignal::None);
        started_.settings.GpsOn = false;
        CheckGpsMenu();
        Redraw();
    }
    status_[2]->setText(GpsTroubleText(trouble, detail, CurrentLanguage()));
}

void TFKarte::DrawOwnPosition(QPainter& painter)
{
    const std::optional<OwnShipMarker> marker = ownShip_.Marker();
    if (!marker)
        return;
    const QPoint at(Projection().LonToX(marker->longitude), Projection().LatToY(marker->latitude));
    DrawOwnShip(painter, at, *marker);
}
