#include "app/message_box.h"
#include "app/program.h"
#include "app/single_instance.h"
#include "data/drawing_font.h"
#include "data/file_system_path.h"
#include "settings/password_store.h"

#include <QApplication>
#include <QPalette>
#include <QToolTip>

#include <cstring>

int main(int argc, char** argv)
{
    // The raw arguments: the edition follows the name the program was called by, links
    // included, which QCoreApplication's resolved file path would lose.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // The program's own path as the file system has it, whatever bytes its directory holds.
    if (std::strchr(argv[0], '/') != nullptr)
        arguments[0] = PathFromFileSystem(argv[0]);
    const LaunchInfo launch = LaunchInfoFromArguments(arguments);
    const std::optional<Edition> edition = DetectEdition(launch.programFile);
    if (!edition)
        return 0;  // no edition in the name: end at once, without a message

    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(MAREVA_VERSION));
    UseDrawingFontByDefault();
    // Hints on a light ground, whatever the desktop's style makes of tooltips.
    QPalette hints = QToolTip::palette();
    hints.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    hints.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(hints);
    MessageBoxSink messages;
    KeychainPasswordStore passwords;
    return RunProgram(launch, *edition, &passwords, messages,
                      SingleInstanceLock::DefaultDirectory());
}
