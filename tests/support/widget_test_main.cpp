#include "data/drawing_font.h"
#include "support/private_config.h"

#include <QApplication>

#include <gtest/gtest.h>

// Window tests run headless with a full widget application.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const PrivateConfigDirectory config;
    UseDrawingFontByDefault();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
