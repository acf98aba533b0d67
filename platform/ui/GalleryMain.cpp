// volcrest-gallery: renders every registered gallery shot to PNG files.
// Usage: volcrest-gallery <output folder> [shot name ...]

#include "platform/common/DriverChecks.h"
#include "platform/ui/Gallery.h"
#include "platform/ui/System.h"

#include "platform/common/PrivateUserFolders.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    PrivateUserFolders folders;   // nothing the windows do lands in the home folder
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: volcrest-gallery <output folder> [shot ...]\n");
        return 2;
    }
    const QString out = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir().mkpath(out);
    const std::string home = ui::CurrentFolder();
    int failures = 0;
    for (const auto& shot : ui::GalleryShot::All()) {
        if (argc > 2) {
            bool wanted = false;
            for (int i = 2; i < argc; ++i)
                wanted = wanted || shot.name == argv[i];
            if (!wanted)
                continue;
        }
        // Each shot works in a fresh folder so that the files its windows create stay apart.
        QTemporaryDir work;
        ui::SetCurrentFolder(work.path().toStdString());
        // A shot whose windows wait unanswered (or whose answers go unused) shows the wrong state.
        drivers::SetFailureHandler([&](const std::string& what) {
            std::fprintf(stderr, "gallery: shot %s: %s\n", shot.name.c_str(), what.c_str());
            ++failures;
        });
        {
            ui::TestDriver driver;
            ui::GalleryContext g(out.toStdString(), shot.name, driver);
            shot.fn(g);
            ui::TestDriver::ProcessEvents();
            for (const auto& f : g.Saved())
                std::printf("%s\n", f.c_str());
            if (g.Saved().empty()) {
                std::fprintf(stderr, "gallery: shot %s saved nothing\n", shot.name.c_str());
                ++failures;
            }
        }
        drivers::SetFailureHandler({});
        ui::SetCurrentFolder(home);
    }
    return failures == 0 ? 0 : 1;
}
