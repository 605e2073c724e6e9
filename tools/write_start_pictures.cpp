// Writes the editions' start pictures into the program directory:
//   start_picture_writer RESOURCES_DIR PROGRAM_DIR
#include "data/drawing_font.h"
#include "start_picture.h"

#include <QGuiApplication>

#include <cstdio>

// Runs one batch and reports through the exit status: 2 for a wrong argument count, 1 for a
// failure, 0 once pictures are written.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("Usage: start_picture_writer RESOURCES_DIR PROGRAM_DIR\n", stderr);
        return 2;
    }
    // Must precede the QGuiApplication constructor, which loads the platform plugin; offscreen
    // needs no display, and a non-empty setting is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    UseDrawingFontByDefault();
    QString error;
    const QStringList written = WriteStartPictures(QString::fromLocal8Bit(argv[1]),
                                                   QString::fromLocal8Bit(argv[2]), &error);
    // An error gives 1 even when the list holds files.
    if (!error.isEmpty()) {
        std::fprintf(stderr, "start_picture_writer: %s\n", qPrintable(error));
        return 1;
    }
    // Nothing written counts as failure even without an error text.
    return written.isEmpty() ? 1 : 0;
}
