/*
 * Holds the API base URL and an optional update address in two plain globals. load() awaits the
 * file's text, which a worker thread reads, and apply() parses it and replaces only the values it
 * accepts; the getters answer from the globals. Until load() has finished they give the built-in
 * address, so it has to come first.
 */
#include "velmora_foundation/core/config/env.h"

#include "velmora_foundation/core/tasks/shared_operation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QThreadPool>
#include <QUrl>

namespace velmora {

namespace {

QString g_apiUrl = QString::fromLatin1(Env::defaultApiUrl);
std::optional<QString> g_updateUrlOverride;

// Plain HTTP carries the bearer token and phone numbers in the clear, so it is only accepted for an
// address on this machine (the development server).
bool isLoopbackHost(const QString& url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid())
        return false;
    const QString host = parsed.host();
    if (host == QLatin1String("localhost"))
        return true;
    // A name other than localhost does not parse as an address and gives a null one, so it is
    // refused without a DNS lookup.
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

std::optional<QString> acceptedApiUrl(const QString& value)
{
    QString url = value;
    // Paths are appended with their own leading slash, so an ending such as "/v1//" is cut to
    // "/v1".
    url.remove(QRegularExpression(QStringLiteral("/+$")));
    if (value.startsWith(QLatin1String("https://")))
        return url;
    if (value.startsWith(QLatin1String("http://")) && isLoopbackHost(url))
        return url;
    return std::nullopt;
}

std::optional<QString> readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // readAll returns the bytes it got even when reading failed, so only error() tells a broken
    // read from a whole one.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    // Keep a byte-order mark in the text (applying the text removes it); stateless, so that a
    // sequence cut off at the end counts as invalid too.
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    // The decoder works lazily: the conversion to QString does the decoding, so hasError() is
    // meaningful only after this line.
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace

QCoro::Task<> Env::load()
{
    const std::optional<QString> text = co_await readLocalConfig();
    if (text)
        apply(*text);
}

QString Env::apiUrl()
{
    return g_apiUrl;
}

std::optional<QString> Env::updateUrlOverride()
{
    return g_updateUrlOverride;
}

std::optional<QString> Env::updateUrl()
{
    if (g_updateUrlOverride)
        return g_updateUrlOverride;
    return deriveUpdateUrl(g_apiUrl);
}

std::optional<QString> Env::deriveUpdateUrl(const QString& apiUrl)
{
    const QUrl url(apiUrl, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https"))
        return std::nullopt;
    const QString host = url.host();
    const QString path = QStringLiteral("/download/latest.json");
    const QLatin1String testPrefix("test-api.");
    const QLatin1String livePrefix("api.");
    // Only the host is carried over; port and path are dropped. For test-api.example.com, mid(9)
    // leaves example.com and the manifest is sought on test.example.com. The size test refuses a
    // host that is nothing but the prefix.
    if (host.startsWith(testPrefix) && host.size() > testPrefix.size())
        return QStringLiteral("https://test.") + host.mid(testPrefix.size()) + path;
    if (host.startsWith(livePrefix) && host.size() > livePrefix.size())
        return QStringLiteral("https://") + host.mid(livePrefix.size()) + path;
    return std::nullopt;
}

void Env::apply(QString text)
{
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return;
    const QJsonObject config = doc.object();

    const QJsonValue apiUrl = config.value(QLatin1String("apiUrl"));
    if (apiUrl.isString()) {
        // A refused address leaves the value set so far, and updateUrl below is still looked at.
        if (const auto accepted = acceptedApiUrl(apiUrl.toString()))
            g_apiUrl = *accepted;
    }
    const QJsonValue updateUrl = config.value(QLatin1String("updateUrl"));
    if (updateUrl.isString() && updateUrl.toString().startsWith(QLatin1String("https://")))
        g_updateUrlOverride = updateUrl.toString();
}

void Env::reset()
{
    g_apiUrl = QString::fromLatin1(defaultApiUrl);
    g_updateUrlOverride.reset();
}

QCoro::Task<std::optional<QString>> readLocalConfig()
{
    const QString folder = QCoreApplication::applicationDirPath();
    // Without an application object Qt gives an empty path, and there would be nothing to queue
    // the result on either.
    if (folder.isEmpty())
        co_return std::nullopt;
    const QString path = QDir(folder).filePath(QStringLiteral("config.json"));

    // The file may sit on a slow drive: read it on a worker and hand the text back to this thread.
    SharedOperation<std::optional<QString>> read;
    // The lambda captures by value, so the worker does not touch this coroutine's locals. The
    // queued call needs the application's event loop to run; without it the wait below does not
    // end.
    QThreadPool::globalInstance()->start([read, path] {
        std::optional<QString> text = readFile(path);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [read, text]() mutable { read.finish(std::move(text)); },
            Qt::QueuedConnection);
    });
    const std::optional<QString> text = co_await read.wait();
    co_return text;
}

} // namespace velmora
