/*
 * Paints two pictures over each other and raises the opacity of the second with each timer tick.
 * Play and NextFrame only change the frame number and ask for a repaint; paintEvent derives the
 * picture from that number alone.
 */
#include "viewers/fade_player.h"

#include "viewers/picture_files.h"

#include <QPainter>

FadePlayer::FadePlayer(QWidget* parent) : QWidget(parent)
{
    timer_.setInterval(kFrameMilliseconds);
    connect(&timer_, &QTimer::timeout, this, &FadePlayer::NextFrame);
}

void FadePlayer::SetPictures(const QImage& from, const QImage& to)
{
    from_ = from;
    to_ = to;
    frame_ = 0;
    update();
}

void FadePlayer::Play()
{
    frame_ = 0;
    timer_.start();
    update();
}

void FadePlayer::Abort()
{
    timer_.stop();
}

void FadePlayer::NextFrame()
{
    ++frame_;
    update();
    // 25 frames of 40 ms make a fade of about one second.
    if (frame_ >= kFrameCount) {
        timer_.stop();
        Q_EMIT FadeFinished();
    }
}

void FadePlayer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect area = contentsRect();
    const auto draw = [&](const QImage& picture) {
        if (!picture.isNull())
            painter.drawImage(FittedRect(picture.size(), area.size(), 0).translated(area.topLeft()),
                              picture);
    };
    draw(from_);
    // The first picture stays opaque underneath: at frame 5 the second covers it with 5 / 25 =
    // 0.2.
    painter.setOpacity(double(frame_) / kFrameCount);
    draw(to_);
}
