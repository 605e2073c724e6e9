/*
 * Drives the region window with simulated mouse and list input and reads back its title, its
 * highlight and the package number and name it returns. Open builds a window on the fixture's own
 * kept state; the tests then act on the map or the list and check that both sides agree. They use
 * one number for an area's list row and its map shape, and the number returned for a chosen row is
 * the window's base plus that row. The last test goes through ShowRegionWindow instead, where the
 * state kept for each window outlives an opening.
 */
#include "viewers/region_window.h"

#include "support/highlight_dots.h"
#include "support/qt_printers.h"
#include "support/region_window_lookup.h"
#include "viewers/region_map_view.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const QString kResources = QStringLiteral(MAREVA_SOURCE_DIR "/resources");

// The base number handed to WindowFrom; entry 6 of this window is package 21 + 6 = 27 and entry 4
// is 21 + 4 = 25.
constexpr int kVeliraWest = 21;
constexpr int kGermanBight = 6;
constexpr int kIJsselmeer = 4;

class RegionWindowTest : public ::testing::Test {
protected:
    TFRegion& Open(int base, Language language, int packageNumber, const QString& paketname)
    {
        // The new window is built before the assignment destroys the one before it, so references
        // from an earlier Open end here.
        window = std::make_unique<TFRegion>(WindowFrom(base), kept, language, packageNumber,
                                            paketname, kResources);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return *window;
    }

    QPoint AreaCentre(int area) const
    {
        return LabelPoint(window->Map()->Map().shapes.at(area)).toPoint();
    }

    int CheckedRow() const
    {
        QListWidget* list = window->Regions();
        // Stays -1 when nothing is checked; the loop runs on after a hit so that a second checked
        // entry fails the test.
        int checked = -1;
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->checkState() == Qt::Checked) {
                EXPECT_EQ(checked, -1) << "two entries checked";
                checked = row;
            }
        return checked;
    }

    void ClickRow(int row)
    {
        QListWidget* list = window->Regions();
        // Item views take mouse input on their viewport, and visualItemRect is in the viewport's
        // coordinates.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }

    // Declared before the window, which works on it, so it is destroyed after the window.
    RegionRunState kept;
    std::unique_ptr<TFRegion> window;
};

}  // namespace

TEST_F(RegionWindowTest, ClickDoubleClickAndCloseHandTheAreaBack)
{
    TFRegion& w = Open(kVeliraWest, Language::English, -1, "old name");
    RegionMapView* map = w.Map();

    QTest::mouseClick(map, Qt::LeftButton, {}, AreaCentre(kGermanBight));
    EXPECT_EQ(w.Regions()->currentRow(), kGermanBight);
    EXPECT_EQ(CheckedRow(), -1) << "a click selects without checking";
    EXPECT_EQ(map->HighlightedArea(), kGermanBight);
    EXPECT_EQ(w.windowTitle(), " Velira / No region selected");

    QTest::mouseDClick(map, Qt::LeftButton, {}, AreaCentre(kGermanBight));
    EXPECT_EQ(CheckedRow(), kGermanBight);
    EXPECT_EQ(w.windowTitle(), " Velira / German Bight");

    QTest::mouseClick(w.CloseButton(), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.Result().PackageNumber, 27);
    EXPECT_EQ(w.Result().Paketname, "German Bight");
    // Besides the result, closing leaves the row in the state handed to the window, as an entry
    // and not as a package number.
    EXPECT_EQ(kept.ChosenEntry, kGermanBight);
}

TEST_F(RegionWindowTest, CheckingInTheListKeepsOneChoiceAndUncheckingHandsBackNothing)
{
    TFRegion& w = Open(kVeliraWest, Language::German, 27, "Deutsche Bucht");
    EXPECT_EQ(CheckedRow(), kGermanBight);
    EXPECT_EQ(w.windowTitle(), " Velira / Deutsche Bucht");

    w.Regions()->item(kIJsselmeer)->setCheckState(Qt::Checked);
    EXPECT_EQ(CheckedRow(), kIJsselmeer);
    EXPECT_EQ(w.Map()->HighlightedArea(), kIJsselmeer);
    EXPECT_EQ(w.windowTitle(), " Velira / IJsselmeer");

    w.Regions()->item(kIJsselmeer)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(CheckedRow(), -1);
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8(" Velira / Kein Gebiet gewählt"));
    w.close();  // the close box hands back as "Schliessen" does
    // 27 is the number handed in at opening; the IJsselmeer checked in between would have been 25.
    // The empty name is what tells that nothing is chosen.
    EXPECT_EQ(w.Result().PackageNumber, 27);
    EXPECT_EQ(w.Result().Paketname, "");
}

TEST_F(RegionWindowTest, TheHighlightIsRedDotsInThePatternAndGoesWithAnEntryWithoutArea)
{
    TFRegion& w = Open(kVeliraWest, Language::English, -1, "");
    RegionMapView* map = w.Map();
    const QImage plain = map->Map().picture;
    // QImage compares the pixel format too, so the grab is converted to the picture's format
    // first.
    EXPECT_EQ(map->grab().toImage().convertToFormat(plain.format()), plain);

    QTest::mouseClick(map, Qt::LeftButton, {}, AreaCentre(kGermanBight));
    const QImage shown = map->grab().toImage().convertToFormat(plain.format());
    const QPolygon& shape = map->Map().shapes[kGermanBight];
    int red = 0;
    int white = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x) {
            // Points two pixels off in all four directions must lie inside as well, which leaves
            // out the edge, where an outline or rounding could decide.
            const bool wellInside = shape.containsPoint({x - 2, y}, Qt::OddEvenFill) &&
                                    shape.containsPoint({x + 2, y}, Qt::OddEvenFill) &&
                                    shape.containsPoint({x, y - 2}, Qt::OddEvenFill) &&
                                    shape.containsPoint({x, y + 2}, Qt::OddEvenFill);
            // Lines and letters of the map itself say nothing about the dots, so the comparison is
            // limited to pixels white in the plain picture.
            if (!wellInside || plain.pixelColor(x, y) != QColor(Qt::white))
                continue;
            const QColor expected = IsHighlightDot(x, y) ? QColor(255, 0, 0) : QColor(Qt::white);
            ASSERT_EQ(shown.pixelColor(x, y), expected) << x << "," << y;
            (IsHighlightDot(x, y) ? red : white) += 1;
        }
    // Without these counts the loop would pass even if it had compared next to nothing.
    EXPECT_GT(red, 100);
    EXPECT_GT(white, 100);

    ClickRow(0);  // "Velira 3": no area
    EXPECT_EQ(w.Regions()->currentRow(), 0);
    EXPECT_EQ(map->HighlightedArea(), -1);
    EXPECT_EQ(map->grab().toImage().convertToFormat(plain.format()), plain);
}

TEST_F(RegionWindowTest, TheHandShowsOverAnAreaOnly)
{
    Open(kVeliraWest, Language::English, -1, "");
    RegionMapView* map = window->Map();
    QTest::mouseMove(map, AreaCentre(kIJsselmeer));
    EXPECT_EQ(map->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(map, {2, 2});
    EXPECT_EQ(map->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(RegionWindowTest, TextsInBothLanguages)
{
    const struct {
        Language language;
        QString close;
        QString hint;
        QString note;
        QString firstArea;
        QString caption;
    } cases[] = {
        {Language::German, "Schliessen", QString::fromUtf8("Übernimmt und beendet Auswahl"),
         QString::fromUtf8("Die tatsächliche Lage und Größe der Gebiete kann von den hier "
                           "gezeigten abweichen!"),
         "Keltische See", QString::fromUtf8(" Mareva Zonaris Gebiete / Kein Gebiet gewählt")},
        {Language::English, "Close", "Close selection",
         "The actual position and size of the region might be different.", "Keltic Sea",
         " Mareva Zonaris Gebiete / No region selected"},
    };
    for (const auto& c : cases) {
        TFRegion& w = Open(31, c.language, -1, "");
        EXPECT_EQ(w.objectName(), "TFZonarisWest");
        EXPECT_EQ(w.CloseButton()->text(), c.close);
        EXPECT_EQ(w.CloseButton()->toolTip(), c.hint);
        EXPECT_EQ(w.Note()->text(), c.note);
        EXPECT_EQ(w.Regions()->item(0)->text(), c.firstArea);
        EXPECT_EQ(w.windowTitle(), c.caption);
        // The note stands in the middle below the map and the list.
        const QRect note = w.Note()->geometry();
        EXPECT_LE(std::abs(note.center().x() - w.rect().center().x()), 2);
        EXPECT_GE(note.top(), w.Map()->geometry().bottom());
    }
}

TEST(RegionWindowRun, EachWindowKeepsItsChoiceFromOneOpeningToTheNext)
{
    const RegionWindow& west = WindowFrom(kVeliraWest);
    // The state belongs to the process and not to a window, so what an earlier opening left is
    // cleared first.
    KeptRegionState(west) = {};
    // Acts on the region window once it is shown modally.
    auto whenOpen = [](std::function<void(TFRegion&)> act) {
        // ShowRegionWindow returns when the window closes, so the action is queued before the call
        // and runs in the modal event loop; act is copied because whenOpen has returned by then.
        QTimer::singleShot(0, [act] {
            auto* open = qobject_cast<TFRegion*>(QApplication::activeModalWidget());
            ASSERT_NE(open, nullptr);
            act(*open);
            QTest::mouseClick(open->CloseButton(), Qt::LeftButton);
        });
    };

    whenOpen([](TFRegion& w) { w.Regions()->item(kIJsselmeer)->setCheckState(Qt::Checked); });
    RegionWindowResult result = ShowRegionWindow(west, Language::English, -1, "", kResources);
    EXPECT_EQ(result.PackageNumber, 25);
    EXPECT_EQ(result.Paketname, "Issle Sea");

    // Opened for a region of the east window, it checks nothing and hands back its own.
    whenOpen([](TFRegion& w) { EXPECT_EQ(w.Regions()->currentRow(), -1); });
    result = ShowRegionWindow(west, Language::English, 3, "Southwesterly Baltic", kResources);
    // The number still follows entry 4 kept from the first opening, 21 + 4 = 25, while the name
    // comes back as handed in.
    EXPECT_EQ(result.PackageNumber, 25);
    EXPECT_EQ(result.Paketname, "Southwesterly Baltic");

    // The east window has a state of its own.
    const RegionWindow& east = WindowFrom(1);
    KeptRegionState(east) = {};
    whenOpen([](TFRegion&) {});
    result = ShowRegionWindow(east, Language::English, 25, "Issle Sea", kResources);
    // Neither the 25 handed in nor the west window's choice counts here: with a cleared state the
    // result is 1, the number the window was found by.
    EXPECT_EQ(result.PackageNumber, 1);
}
