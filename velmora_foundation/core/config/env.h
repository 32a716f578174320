#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

// The program's two configuration values: the API base URL and where the update manifest lives.
// They come from an optional "config.json" beside the executable, are read once at start-up before
// anything uses them, and never change afterwards.
class Env
{
public:
    Env() = delete;

    // The local development server, used when no config.json sets another address.
    static constexpr const char* defaultApiUrl = "http://localhost:4000/v1";

    // Reads config.json and applies it. Never fails: a missing, unreadable or malformed file
    // leaves the defaults, silently.
    static QCoro::Task<> load();

    static QString apiUrl();
    // The manifest location configured in the file, if any.
    static std::optional<QString> updateUrlOverride();
    // Where the update manifest lives; none means that there is no update check.
    static std::optional<QString> updateUrl();
    // "https://api.D..." serves its manifest from https://D, "https://test-api.D..." from
    // https://test.D; any other address has none.
    static std::optional<QString> deriveUpdateUrl(const QString& apiUrl);

    // Applies the text of a config file: "apiUrl" (https, or plain http to this machine only) and
    // "updateUrl" (https). Anything else is ignored.
    static void apply(QString text);
    // Back to the built-in values (tests).
    static void reset();
};

// The text of "config.json" in the folder of the running executable, or none when it is missing,
// unreadable or not valid UTF-8. Read on a worker thread.
QCoro::Task<std::optional<QString>> readLocalConfig();

} // namespace velmora
