/*
 * Shows the voyage page in a modal dialog and prints it afterwards if asked. One QPrinter serves
 * both steps: it gives the preview its page proportions and later takes the printout. The dialog
 * itself does not print, it only records the choice, which the caller reads once exec() has
 * returned.
 */
#include "voyage/voyage_preview.h"

#include "voyage/voyage_page_output.h"

#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kBarWidth = 90;

// The page drawn scaled into the whole of the widget.
class PageWidget : public QWidget {
public:
    PageWidget(const VoyagePage& page, QSize pageUnits, QWidget* parent)
        : QWidget(parent), page_(page), pageUnits_(pageUnits)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        DrawVoyagePageScaled(painter, page_, pageUnits_, rect());
    }

private:
    // A copy of its own, so painting does not depend on how long the caller's page lives.
    const VoyagePage page_;
    const QSize pageUnits_;
};

}  // namespace

Tpreview::Tpreview(const VoyagePage& page, QSize pageUnits, QWidget* mainWindow)
    : QDialog(mainWindow),
      bar_(new QWidget(this)),
      pageArea_(new PageWidget(page, pageUnits, this)),
      pageUnits_(pageUnits)
{
    setObjectName(QStringLiteral("Tpreview"));
    setWindowTitle(QStringLiteral("Preview"));
    auto* back = new QPushButton(QStringLiteral("zurück"), bar_);
    back->setObjectName(QStringLiteral("zurueck"));
    auto* print = new QPushButton(QStringLiteral("drucken"), bar_);
    print->setObjectName(QStringLiteral("drucken"));
    auto* buttons = new QVBoxLayout(bar_);
    buttons->addWidget(back);
    buttons->addWidget(print);
    buttons->addStretch();
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    connect(print, &QPushButton::clicked, this, [this] {
        // Set before accept() ends exec(). "zurück" or closing the window leaves it false, and
        // nothing is printed.
        printChosen_ = true;
        accept();
    });
    if (mainWindow != nullptr) {
        const QRect client = mainWindow->geometry();
        setGeometry(QRect(client.topLeft() + QPoint(1, 1), client.size()));
    }
}

void Tpreview::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    bar_->setGeometry(0, 0, kBarWidth, height());
    // The page lies in the room right of the bar.
    const QSize room(width() - kBarWidth, height());
    // The area is computed for a room that starts at zero and then moved past the bar: a window
    // 1000 wide leaves a room of 910, starting at x = 90.
    pageArea_->setGeometry(PreviewPageArea(room, pageUnits_).translated(kBarWidth, 0));
}

void PreviewVoyagePage(const VoyagePage& page, MessageSink& messages, Language language,
                       QWidget* mainWindow, const VoyagePrinterSetup& setUpPrinter)
{
    QPrinter printer(QPrinter::HighResolution);
    // Runs before the page is measured, as the setup may change the paper and with it the
    // preview's proportions.
    if (setUpPrinter)
        setUpPrinter(printer);
    Tpreview preview(page, VoyagePrinterPageUnits(printer), mainWindow);
    preview.exec();
    if (preview.PrintChosen())
        PrintVoyagePage(page, printer, messages, language);
}
