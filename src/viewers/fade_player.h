#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>

// Cross-fades from one picture to another, frame by frame on a timer so that the program
// stays responsive while a fade runs. Both pictures are scaled to fit the widget.
class FadePlayer : public QWidget {
    Q_OBJECT

public:
    static constexpr int kFrameMilliseconds = 40;
    static constexpr int kFrameCount = 25;

    explicit FadePlayer(QWidget* parent = nullptr);

    void SetPictures(const QImage& from, const QImage& to);
    // Starts a fade from the first picture; FadeFinished follows when the second one is shown.
    void Play();
    // Stops a running fade where it is, without FadeFinished.
    void Abort();
    bool Playing() const { return timer_.isActive(); }
    // How far the fade has come: 0 shows the first picture, kFrameCount the second.
    int Frame() const { return frame_; }

Q_SIGNALS:
    void FadeFinished();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void NextFrame();

    QImage from_;
    QImage to_;
    int frame_ = 0;
    QTimer timer_;
};
