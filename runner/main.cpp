#include "engine/engine_project.h"
#include "runner/beside_start.h"
#include "runner/command_line_args.h"
#include "runner/host_window.h"

#include <QApplication>

namespace {

constexpr const char* applicationFile = "data/app.so";

} // namespace

int main(int argc, char** argv)
{
    // The application file loads beside the window system's start-up; joined before main returns.
    const velmora::BesideStart preload{[] { velmora::loadApplicationFile(velmora::besideProgram(applicationFile)); }};
    // The fonts' configuration is read beside the window system's start-up too.
    velmora::BesideStart fontConfiguration{&velmora::readFontConfiguration};
    // Every argument belongs to the application. Take them before Qt sees argv: QApplication removes
    // the options it knows (-platform, -style, -reverse ...) and would eat an argument meant for the
    // application. Qt gets the program path only; its settings still come from the environment.
    velmora::EngineProject project;
    project.entrypointArguments = velmora::commandLineArgsUtf8(argc, argv);
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication application(qtArgc, qtArgv);
    // Declared after the application object: the thread is joined before the application goes.
    const velmora::BesideStart fontWarmup{[&fontConfiguration] {
        fontConfiguration.finish();
        velmora::fillFontDatabase();
    }};
    // The program lives exactly as long as its window, also while that window is still hidden and
    // the application has windows of its own.
    QApplication::setQuitOnLastWindowClosed(false);

    project.assetFolder = QStringLiteral("data");
    project.icuDataPath = QStringLiteral("data/icudtl.dat");
    project.applicationFilePath = QString::fromLatin1(applicationFile);

    velmora::HostWindow window(std::move(project));
    if (!window.open(QStringLiteral("Velmora Restaurant"), QPoint(10, 10), QSize(1366, 820)))
        return 1;
    window.setQuitWhenClosed(true);
    QApplication::exec();
    return 0;
}
