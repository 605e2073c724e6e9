#pragma once

#include "base/messages.h"
#include "state/startup.h"
#include "viewers/fade_player.h"
#include "viewers/weather_sequence.h"

#include <QDialog>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <vector>

// The weather sequence: an unattended slideshow for display screens that cross-fades round and
// round through the latest charts and the pictures made from the forecast (the wind field of
// every step and the meteograms of chosen stations) until the user clicks it. The pictures and
// the marker of new data lie in the program directory, so that the sequence does not depend on
// the directory the program was started from. Created for each opening.
class TFAbfolge : public QDialog {
    Q_OBJECT

public:
    TFAbfolge(StartedState& started, MessageSink& messages, QWidget* parent = nullptr);

    // The stations chosen for meteograms in the settings dialog, and where the list the
    // meteograms were made from goes back to.
    void SetStationList(std::function<QStringList()> chosen,
                        std::function<void(const QStringList&)> exported);

    // Shows the window and runs the sequence until it is stopped.
    void Open();

    // Stops the sequence, tells the user and closes the window.
    void Stop();

    // Where the generated pictures are written and the marker of new data is looked for.
    QString PictureFolder() const;

    FadePlayer* Player() const { return player_; }
    bool SequenceRunning() const { return running_; }
    bool FirstRunPending() const { return firstRunPending_; }
    const GeneratedPictures& Pictures() const { return pictures_; }

    void done(int result) override;

Q_SIGNALS:
    // The user stopped the sequence: the main menu may open it again.
    void Stopped();
    // One round of fades has been played; the next one follows while the sequence runs.
    void RoundEnded();

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void Activate();
    bool StationsChosen() const;
    void MakePictures();
    void StartRound();
    void PlayNext();
    void FadeDone();
    void EndRound();
    void Finish();
    void Halt();

    StartedState& started_;
    MessageSink& messages_;
    FadePlayer* player_;
    std::function<QStringList()> chosenStations_;
    std::function<void(const QStringList&)> exportedStations_;

    bool running_ = false;
    bool firstRunPending_ = true;
    bool finished_ = false;
    GeneratedPictures pictures_;
    std::vector<SequenceTransition> round_;
    size_t next_ = 0;
    bool playedThisRound_ = false;
    QString titleAfterFade_;
    QTimer displayTimer_;  // the time the picture faded from stays
    QTimer pauseTimer_;    // a round without a picture to show waits before the next
};
