#pragma once

#include "plugins/file_selector_service.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <chrono>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

// How long a file picked by the user may take to come off its disk or share: past it, the pick fails
// as unreadable and the program goes on (a local file of a few MB takes milliseconds). A pipe named
// like a file, or a share that no longer answers, may otherwise hold its reader for ever.
inline constexpr std::chrono::milliseconds pickedFileReadLimit{std::chrono::seconds(10)};

// A file chosen by the user, read whole.
struct PickedFile
{
    QString name; // the file name, without folder
    QByteArray bytes;
};

// The system's open and save dialogs, reached through the file-selector plug-in. Each request
// gives the chosen path, or none when the user cancelled, the plug-in is missing, or this is a
// test run (no dialog opens then).
//
// Test hook: an answer queued with setNextFileName or setNextCancel answers the next request at
// once, without the plug-in and also in a test run, so that tests can drive the flows behind a
// dialog without ever waiting for one. UI thread only.
class FileDialogs
{
public:
    using Filter = FileSelectorService::Filter;

    enum class Kind { Open, Save };
    // What was asked for, as the dialog would have shown it; kept for tests.
    struct Request
    {
        Kind kind{Kind::Open};
        QString title;
        QString startFolder;   // empty: where the system chooses
        QString suggestedName; // save only
        QList<Filter> filters;
    };

    FileDialogs() = delete;

    static QCoro::Task<std::optional<QString>> openFile(QString title, QList<Filter> filters);
    static QCoro::Task<std::optional<QString>> saveFile(QString title, QString startFolder, QString suggestedName,
                                                        QList<Filter> filters);

    // True when a request can get an answer: outside a test run, or when a test answer is queued.
    static bool available();

    // Test hooks.
    static void setNextFileName(const QString& path);
    static void setNextCancel();
    static bool hasNextAnswer();
    static std::optional<Request> lastRequest();
    static void resetTestHooks();
};

} // namespace velmora
