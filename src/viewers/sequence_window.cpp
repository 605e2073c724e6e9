/*
 * Plays rounds of cross-fades between pairs of pictures until it is stopped. Once the window is
 * shown, Activate makes the pictures if the settings ask for them and StartRound collects the
 * transitions. PlayNext then loads a pair and starts the display timer, whose timeout starts the
 * fade; the end of the fade leads through FadeDone back to PlayNext, and EndRound begins the next
 * round. running_ keeps this loop alive, while finished_ makes sure the end is announced once.
 */
#include "viewers/sequence_window.h"

#include "forecast/meteogram_export.h"
#include "settings/settings_rules.h"
#include "viewers/sequence_pictures.h"
#include "viewers/waiting_window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>

#include <utility>

namespace {

// The ground around pictures that do not fill the screen.
const QColor kSilver(0xC0, 0xC0, 0xC0);

}  // namespace

TFAbfolge::TFAbfolge(StartedState& started, MessageSink& messages, QWidget* parent)
    : QDialog(parent), started_(started), messages_(messages), player_(new FadePlayer(this))
{
    setObjectName(QStringLiteral("TFAbfolge"));
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(QStringLiteral("Abfolge"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(player_);
    player_->setAutoFillBackground(true);
    QPalette ground = player_->palette();
    ground.setColor(QPalette::Window, kSilver);
    player_->setPalette(ground);
    // A click on the pictures reaches the window, which stops the sequence.
    player_->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(player_, &FadePlayer::FadeFinished, this, &TFAbfolge::FadeDone);

    // Both timers fire once per start. A repeating display timer would call Play again in the
    // middle of a fade.
    displayTimer_.setSingleShot(true);
    connect(&displayTimer_, &QTimer::timeout, player_, &FadePlayer::Play);
    pauseTimer_.setSingleShot(true);
    connect(&pauseTimer_, &QTimer::timeout, this, &TFAbfolge::StartRound);

    resize(started_.state.ScreenWidth, started_.state.ScreenHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    pictures_.folder = PictureFolder();
}

// Both functions are optional: they are tested before each call, and without them the station list
// file alone decides.
void TFAbfolge::SetStationList(std::function<QStringList()> chosen,
                               std::function<void(const QStringList&)> exported)
{
    chosenStations_ = std::move(chosen);
    exportedStations_ = std::move(exported);
}

QString TFAbfolge::PictureFolder() const
{
    return started_.settings.ProgramDir;
}

void TFAbfolge::Open()
{
    exec();
}

void TFAbfolge::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The sequence starts once the window is on the screen.
    QTimer::singleShot(0, this, &TFAbfolge::Activate);
}

// Does its work for the first run only; after MakePictures has run or the sequence has finished, a
// further show event just sets ForecastMode. With nothing to run, it goes straight to Finish,
// which tells the user and closes the window.
void TFAbfolge::Activate()
{
    started_.state.ForecastMode = true;
    if (!firstRunPending_ || finished_)
        return;
    running_ = SequenceRuns(started_.settings, StationsChosen());
    if (SequenceMakesPictures(started_.settings))
        MakePictures();
    if (running_)
        StartRound();
    else
        Finish();
}

// A choice in the settings dialog is enough; otherwise the list file in the picture folder is
// read, its name being matched without regard to case.
bool TFAbfolge::StationsChosen() const
{
    if (chosenStations_ && !chosenStations_().isEmpty())
        return true;
    // The settings dialog fills its list from the file only when its page is opened.
    return !ReadStationSelection(
                PathAnyCase(PictureFolder(), QString::fromLatin1(kMeteogramListName)))
                .isEmpty();
}

void TFAbfolge::MakePictures()
{
    setWindowTitle(SequencePreparationCaption());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TFWarten waiting(this);
    waiting.ShowNow();
    // When the forecast does not load, the counts keep their old values, matching the earlier
    // pictures, which stay in the folder.
    if (const std::optional<SequencePictureRun> run =
            MakeSequencePictures(started_, messages_, pictures_.folder)) {
        pictures_.fieldCount = run->fieldCount;
        pictures_.pictureCount = run->pictureCount;
        if (exportedStations_ && !run->stations.isEmpty())
            exportedStations_(run->stations);
    }
    // Cleared after a failed attempt too, so that Activate does not try again.
    firstRunPending_ = false;
    waiting.close();
    QApplication::restoreOverrideCursor();
}

void TFAbfolge::StartRound()
{
    // The sequence may have been halted in the meantime, for instance by a receiver of RoundEnded.
    if (!running_)
        return;
    // MakeSequencePictures deletes the marker even when loading fails, so one marker leads to one
    // attempt and not to one in every round.
    if (NewDataMarked(pictures_.folder) && SequenceMakesPictures(started_.settings))
        MakePictures();
    // The charts are looked for again each round: a download may have brought them meanwhile.
    round_ = SequenceRound(started_.settings,
                           SequenceCharts(started_.settings, started_.settings.DataDir), pictures_);
    next_ = 0;
    playedThisRound_ = false;
    PlayNext();
}

// Starts the next pair that can be shown and returns; the timer and the fade bring control back
// later. Pairs with a picture that cannot be loaded are passed over. In a round of three with a
// bad second pair, the end of the first fade leads directly to the third, and after that next_ is
// 3 and the round ends.
void TFAbfolge::PlayNext()
{
    while (running_ && next_ < round_.size()) {
        const SequenceTransition& fade = round_[next_++];
        const QImage from(fade.fromFile);
        const QImage to(fade.toFile);
        if (from.isNull() || to.isNull())
            continue;
        player_->SetPictures(from, to);
        setWindowTitle(fade.fromTitle);
        // Held back until the fade is over, so that the title changes together with the picture.
        titleAfterFade_ = fade.toTitle;
        playedThisRound_ = true;
        displayTimer_.start(fade.displayMilliseconds);
        return;
    }
    EndRound();
}

void TFAbfolge::FadeDone()
{
    setWindowTitle(titleAfterFade_);
    PlayNext();
}

// If nothing was played, PlayNext has called this from within StartRound, and starting again
// directly would recurse without end; the pause timer returns to the event loop first. The setting
// is in seconds: a value of 20 waits 20000 milliseconds.
void TFAbfolge::EndRound()
{
    if (!running_)
        return;
    setWindowTitle(SequenceRunningCaption());
    Q_EMIT RoundEnded();
    // A round that found no picture to show waits a chart's time rather than spin.
    if (playedThisRound_)
        StartRound();
    else
        pauseTimer_.start(started_.settings.KartenIntervall * 1000);
}

void TFAbfolge::mousePressEvent(QMouseEvent* event)
{
    QDialog::mousePressEvent(event);
    Stop();
}

void TFAbfolge::mouseDoubleClickEvent(QMouseEvent* event)
{
    QDialog::mouseDoubleClickEvent(event);
    Stop();
}

// Halts before emitting Stopped, so that its receivers already find SequenceRunning() and
// FirstRunPending() false. The second press of a double-click finds finished_ set and returns.
void TFAbfolge::Stop()
{
    if (finished_)
        return;
    Halt();
    firstRunPending_ = false;
    Q_EMIT Stopped();
    Finish();
}

void TFAbfolge::Finish()
{
    if (finished_)
        return;
    // Set before the message and accept(), so that a click handled in the meantime cannot end the
    // sequence a second time.
    finished_ = true;
    Halt();
    setWindowTitle(SequenceEndCaption());
    messages_.Information(SequenceEndCaption());
    accept();
}

void TFAbfolge::Halt()
{
    // Cleared before the player is aborted: if a fade's end were reported from there, PlayNext
    // would start no further picture and EndRound would return at once.
    running_ = false;
    player_->Abort();
    displayTimer_.stop();
    pauseTimer_.stop();
}

// Escape and the close box come here through reject() without passing Stop, so the timers and the
// fade have to be halted here too.
void TFAbfolge::done(int result)
{
    Halt();
    QDialog::done(result);
}
