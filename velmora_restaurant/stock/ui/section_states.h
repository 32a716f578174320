#pragma once

#include <QString>

#include <functional>
#include <memory>

class QScrollArea;
class QWidget;

namespace velmora {

class LoadFrame;

// The faces a stock section shows in one place: a spinner while its data is first awaited, a
// message (a failure with Retry, or why there is nothing), and its content in a scroll area.
class SectionStates
{
public:
    // Fills `owner` edge to edge with the three faces, the spinner's face named `loadingKey`.
    static SectionStates fill(QWidget* owner, const QString& loadingKey);

    void showLoading() const;
    // The new content in the scroll area; the old one goes once its events are done (its button
    // may hold the click that led here).
    void showContent(QWidget* content) const;
    // The message keyed `key`, its Retry `key` + "-retry". Without `retry` it has no Retry.
    void showMessage(const QString& text, const QString& key, const QString& language,
                     std::function<void()> retry = {});

    QScrollArea* scroll() const { return m_scroll; }

private:
    LoadFrame* m_frame{nullptr};
    QString m_loadingKey;
    // What the message's Retry runs: shared with the button's connection.
    std::shared_ptr<std::function<void()>> m_retry;
    QScrollArea* m_scroll{nullptr};
};

} // namespace velmora
