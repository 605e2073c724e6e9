#pragma once

#include "base/messages.h"
#include "state/startup.h"
#include "viewers/fade_player.h"
#include "viewers/picture_files.h"
#include "widgets/window_texts.h"

#include <QDialog>
#include <QImage>
#include <QStringList>

#include <array>
#include <optional>

class PictureBox;
class QPdfDocument;
class QPdfView;
class QScrollArea;
class QTabBar;
class QToolBar;
class QToolButton;
class QVBoxLayout;

// The weather charts and satellite pictures of the data directory, one tab each: surface
// analysis, forecast charts of three days, ice or hurricane chart, the latest satellite
// picture and the satellite film (or a document of the edition). Created for each opening.
class TFPics : public QDialog {
    Q_OBJECT

public:
    TFPics(StartedState& started, MessageSink& messages, QWidget* parent = nullptr);

    // Opens on the analysis tab or on the first day's forecast and waits until it is closed.
    void Open(bool analysisEntry);
    // The same without waiting (tests).
    void Show(bool analysisEntry);

    // Sets the captions and shows the tab of the entry; after printing only the caption.
    void Activate();
    // A click on a header button.
    void ClickTab(int tab);

    void StartFilm();
    void StopFilm();
    void SingleImage();
    void ToggleActualSize();
    void Print();

    QTabBar* Tabs() const { return tabs_; }
    QToolButton* Button(const QString& objectName) const;
    QScrollArea* PictureArea() const;
    FadePlayer* Player() const { return player_; }
    QPdfView* PdfViewer() const { return pdfViewer_; }
    int CurrentTab() const { return currentTab_; }
    bool TallPicture() const { return tallPicture_; }
    bool ActualSize() const { return actualSize_; }
    bool FilmRunning() const { return filmRunning_; }
    bool SingleStep() const { return singleStep_; }
    int FilmIndex() const { return filmIndex_; }
    const QStringList& FilmFrameNames() const { return filmFrames_; }
    bool ReturningFromPrint() const { return returningFromPrint_; }
    // What "print" prints: the picture in the picture box or the PDF's current page.
    QImage PictureToPrint() const;

    // Refused while the film runs; releases the document and pictures otherwise.
    void done(int result) override;

private:
    void BuildToolBar();
    QToolButton* AddButton(const char* name, const char* english, const char* german);
    void SetTabCaptions();
    void SelectTab(int tab);
    // Shows the chosen file of the tab: a PDF in the viewer, a picture loaded for showing.
    // None when there is no file, its kind is unknown or the picture cannot be read.
    std::optional<PictureKind> OpenTabFile(int tab);
    // "Drucken" only while a picture or a readable document is shown.
    void EnablePrinting(std::optional<PictureKind> shown);
    bool LoadPicture(const QString& path);
    void ShowLoadedPicture(bool atActualSize);
    void ShowPdf(const QString& path);
    void DestroyPdfViewer();
    void PlayFade();
    void OnFadeFinished();
    int NextFilmIndex(int index) const;
    void SetFilmButtons(bool animation, bool stop, bool singleImage);
    void WarnMissing(const QString& key);
    QString DataPath(const QString& name) const;

    StartedState& started_;
    MessageSink& messages_;
    WindowTexts texts_;
    QToolBar* toolBar_;
    QTabBar* tabs_;
    QVBoxLayout* content_;
    PictureBox* pictureBox_;
    FadePlayer* player_;
    QPdfView* pdfViewer_ = nullptr;
    QPdfDocument* pdfDocument_ = nullptr;

    std::array<PictureTab, kPictureTabCount> tabSetup_;
    bool analysisEntry_ = true;
    int currentTab_ = -1;
    QImage lastLoaded_;
    bool tallPicture_ = false;
    bool actualSize_ = true;
    bool filmRunning_ = false;
    bool singleStep_ = false;
    int filmIndex_ = 1;
    QStringList filmFrames_;
    bool returningFromPrint_ = false;
};
