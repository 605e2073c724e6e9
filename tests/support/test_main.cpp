#include "data/drawing_font.h"
#include "support/private_config.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

// Drawing and text layout need a GUI application; tests never open a real display.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const PrivateConfigDirectory config;
    UseDrawingFontByDefault();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
