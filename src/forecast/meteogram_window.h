#pragma once

#include "base/messages.h"
#include "data/station.h"
#include "state/startup.h"
#include "widgets/window_texts.h"

#include <QDialog>
#include <QImage>
#include <QString>

#include <functional>

class QLabel;
class QToolBar;
class QToolButton;

// The meteogram window: the time series of one point as stacked panels on one time axis,
// drawn into a picture of the window's size, which is shown and printed.
class TFMeteogr : public QDialog {
    Q_OBJECT

public:
    TFMeteogr(StartedState& started, MessageSink& messages, QWidget* parent = nullptr);

    // Shows the point's forecast (or its observations) and waits until the window is closed.
    // The point must stay in its list while the window is open.
    void Open(const TStation& point, bool forecastMode);
    // The same without waiting (tests).
    void Show(const TStation& point, bool forecastMode);

    void Print();

    // What "Anzeige als Text" opens for the point shown; without it the button tells that the
    // text view is not available.
    void SetTextView(std::function<void(const TStation&)> open) { openTextView_ = std::move(open); }

    const QImage& Picture() const { return picture_; }
    QLabel* Heading() const { return heading_; }
    QToolButton* Button(const QString& objectName) const;
    // The title line of the printout.
    QString PrintHeading() const;

protected:
    // A larger or smaller window gets a picture of its new size.
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* AddButton(const char* name, const char* english, const char* german);
    void Redraw();
    void ShowAsText();

    StartedState& started_;
    MessageSink& messages_;
    WindowTexts texts_;
    QToolBar* toolBar_;
    QLabel* heading_;
    QLabel* pictureLabel_;
    QImage picture_;
    const TStation* point_ = nullptr;
    bool forecastMode_ = true;
    std::function<void(const TStation&)> openTextView_;
};
