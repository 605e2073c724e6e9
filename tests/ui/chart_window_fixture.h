/*
 * Builds the world the chart tests run in: settings, map files and an encoded forecast in a
 * temporary directory, loaded as a data set and shown in a real window. The order in SetUp
 * matters, because the directories come from the initialised settings, the loader reads the files,
 * and the window shows what was loaded. Tests then work on the shared window, settings and
 * recorded messages.
 */
#pragma once

#include "chart/chart_data_set.h"
#include "chart/chart_window.h"
#include "data/weather_file_writer.h"
#include "map_file_writer.h"
#include "sample_stations.h"
#include "support/fresh_data.h"
#include "support/recording_messages.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

// A program directory with a small map and a forecast of a 3 x 3 grid of points near Kiel,
// 12 steps of 3 hours, opened in the chart window of MAREVA.
class ChartWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitGlobalState(started, Edition::MAREVA, {dir.filePath("mareva"), false}, nullptr);
        started.settings.Language = "44";
        WindowTexts::SelectEverywhere(Language::English);
        // A coast along 53.9 N; the blocks' labels give the map an extent around the points.
        ASSERT_TRUE(WriteMapFiles(dir.filePath("seemap"),
                                  EncodeMapFiles({{52, 8, {{9.1, 53.9}, {11.9, 53.9}}},
                                                  {57, 13, {{13.1, 57.5}, {13.5, 57.5}}}})));
        std::vector<std::unique_ptr<TStation>> points;
        // The encoder takes plain pointers; the stations stay owned by points, which has to live
        // until the file is encoded.
        std::vector<const TStation*> pointers;
        const QDateTime first = RecentFirstStep();
        for (int i = 0; i < 9; ++i) {
            points.push_back(MakeSampleStation(i + 1, 12, first, 3));
            // Rows run northwards and columns eastwards. Index 4 is row 1, column 1: 54.2 + 0.3 =
            // 54.5 N and 9.6 + 0.8 = 10.4 E, the middle of the grid.
            points.back()->Lat = 54.2 + (i / 3) * 0.3;
            points.back()->Lon = 9.6 + (i % 3) * 0.8;
            points.back()->Name = QStringLiteral("Point %1").arg(i + 1);
            pointers.push_back(points.back().get());
        }
        points[4]->Name = "Kiel Bight";
        // The file is named after its first step: 00 hours on 15 December 2026 gives 26121500.vhn.
        const QString name = first.toString("yyMMddhh") + ".vhn";
        ASSERT_TRUE(
            WriteFileBytes(started.settings.DataDir + name, EncodeWeatherFile(pointers, 2, 3, 12)));
        area = LoadChartDataSet(started, messages, true, false);
        ASSERT_TRUE(area.has_value());
        chart = std::make_unique<TFKarte>(started, messages);
        chart->resize(800, 600);
        chart->Show(*area);
        // Mouse clicks and focus need a window that is really on the screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(chart.get()));
    }

    // A southern map and a forecast of four points over it beside the northern ones.
    void WriteSouthernRegion()
    {
        // A failed ASSERT leaves only this method, so a caller has to wrap the call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(WriteMapFiles(dir.filePath("seemed"),
                                  EncodeMapFiles({{36, 2, {{2.1, 36.9}, {9.9, 36.9}}},
                                                  {44, 16, {{16.1, 44.1}, {16.5, 44.1}}}})));
        std::vector<std::unique_ptr<TStation>> points;
        std::vector<const TStation*> pointers;
        const QDateTime first = RecentFirstStep();
        for (int i = 0; i < 4; ++i) {
            points.push_back(MakeSampleStation(i + 1, 12, first, 3));
            points.back()->Lat = 38.0 + i * 1.5;
            points.back()->Lon = 4.0 + i * 3.0;
            pointers.push_back(points.back().get());
        }
        ASSERT_TRUE(WriteFileBytes(started.settings.DataDir + first.toString("yyMMddhh") + ".vhs",
                                   EncodeWeatherFile(pointers, 2, 3, 12)));
    }

    // Indexes count from 0, so 4 is Kiel Bight. The pixel holds for the present view only and has
    // to be asked for again after a zoom or a change of region.
    QPoint PixelOf(int index)
    {
        const TStation& s = *started.state.ForecastList.Get(index);
        return {chart->Projection().LonToX(s.Lon), chart->Projection().LatToY(s.Lat)};
    }

    QTemporaryDir dir;
    StartedState started;
    RecordingMessages messages;
    std::optional<AreaChoice> area;
    // Declared last and so destroyed first, while the state and the messages it was built with
    // still exist.
    std::unique_ptr<TFKarte> chart;
};
