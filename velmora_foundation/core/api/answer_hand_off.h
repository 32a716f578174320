#pragma once

#include <QDeadlineTimer>
#include <QHash>
#include <QJsonValue>
#include <QObject>
#include <QString>

#include <chrono>
#include <optional>

namespace velmora {

class ApiClient;

// An answer that one API class has just read and another is about to ask for: the first hands it
// over, and the next reader of the same path takes it instead of asking the platform again. Each
// answer is taken once, and only while fresh, so a later read always asks. One hand-off per client,
// so answers never cross from one client (one base URL, one session store) to another.
class AnswerHandOff : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(AnswerHandOff)

public:
    // How long a handed-over answer may wait for its taker.
    static constexpr std::chrono::milliseconds defaultKeep{5000};

    explicit AnswerHandOff(std::chrono::milliseconds keep = defaultKeep, QObject* parent = nullptr);

    // The hand-off of `client`, made on first use; it lives as long as the client.
    static AnswerHandOff& of(ApiClient& client);

    // `answer` is the platform's answer to GET `path`, read just now; it replaces one not yet taken.
    void give(const QString& path, QJsonValue answer);
    // The answer handed over for `path`, once; none when none was, or it waited too long.
    std::optional<QJsonValue> take(const QString& path);

private:
    struct Given
    {
        QJsonValue answer;
        QDeadlineTimer freshUntil;
    };

    std::chrono::milliseconds m_keep;
    QHash<QString, Given> m_given;
};

} // namespace velmora
