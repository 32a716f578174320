/*
 * Builds a load frame inside an owner widget and switches it between a spinner, a message and
 * scrolled content. fill() makes the widgets once and returns a small value whose copies point at
 * the same frame, scroll area and retry function, so the const show methods work on any copy.
 * showMessage() stores its retry in that shared function, and the frame's button runs whatever is
 * stored there at the click.
 */
#include "velmora_restaurant/stock/ui/section_states.h"

#include "velmora_foundation/ui/fitted_scroll.h"
#include "velmora_foundation/ui/load_frame.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace velmora {

SectionStates SectionStates::fill(QWidget* owner, const QString& loadingKey)
{
    SectionStates states;
    auto* outer = new QVBoxLayout(owner);
    outer->setContentsMargins(0, 0, 0, 0);
    LoadFrame::Look look;
    look.spinnerStroke = 3.5;
    look.messagePadding = QMargins(24, 24, 24, 24);
    states.m_frame = new LoadFrame(look, owner);
    states.m_frame->setKeys(loadingKey, QString(), QString());
    outer->addWidget(states.m_frame);
    states.m_loadingKey = loadingKey;
    states.m_retry = std::make_shared<std::function<void()>>();
    QObject::connect(states.m_frame, &LoadFrame::buttonClicked, states.m_frame, [retry = states.m_retry] {
        // A copy: what it runs may show another message, which replaces the shared one.
        const std::function<void()> run = *retry;
        if (run)
            run();
    });
    states.m_scroll = fittedScroll(states.m_frame);
    states.m_frame->setContent(states.m_scroll);
    return states;
}

void SectionStates::showLoading() const
{
    m_frame->showLoading();
}

void SectionStates::showContent(QWidget* content) const
{
    replaceScrolled(m_scroll, content);
    m_frame->showContent();
}

void SectionStates::showMessage(const QString& text, const QString& key, const QString& language,
                                std::function<void()> retry)
{
    m_frame->setKeys(m_loadingKey, key, key + QStringLiteral("-retry"));
    // The label is chosen before `retry` is moved away, since a moved-from function can no longer
    // tell whether one was given.
    const QString retryText = retry ? InvStrings(language)(u"retry") : QString();
    *m_retry = std::move(retry);
    m_frame->showMessage(text, language, retryText);
}

} // namespace velmora
