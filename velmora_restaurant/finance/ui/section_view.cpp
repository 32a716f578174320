/*
 * Maps the state of one finance section onto a LoadFrame: content if there is data, otherwise a
 * spinner or a message. Data wins over an error, so a failed reload leaves the old figures in
 * place. setContent() must come before show() can display data, since it also makes the effect
 * that dims the content.
 */
#include "velmora_restaurant/finance/ui/section_view.h"

#include "velmora_foundation/core/text/common_words.h"
#include "velmora_restaurant/finance/l10n/rp_strings.h"

#include <QGraphicsOpacityEffect>

namespace velmora {

namespace {

LoadFrame::Look look()
{
    LoadFrame::Look look;
    look.spinnerSize = 32;
    look.spinnerMargins = QMargins(32, 32, 32, 32);
    look.messageMargins = QMargins(0, 0, 0, 0);
    look.centred = false;
    look.onCard = true;
    look.buttonKind = nullptr;
    look.textRole = VmTextRole::bodyMedium;
    return look;
}

} // namespace

SectionView::SectionView(QString keyPrefix, std::function<void()> onRetry, QWidget* parent)
    : LoadFrame{look(), parent}, m_onRetry{std::move(onRetry)}
{
    setKeys(QString(), keyPrefix + QStringLiteral("-error"), keyPrefix + QStringLiteral("-retry"));
    connect(this, &LoadFrame::buttonClicked, this, [this] {
        if (m_onRetry)
            m_onRetry();
    });
}

void SectionView::setContent(QWidget* content)
{
    LoadFrame::setContent(content);
    m_dim = new QGraphicsOpacityEffect(content);
    m_dim->setOpacity(1.0);
    // Disabled while nothing reloads, because an enabled effect renders the whole content
    // offscreen at each repaint.
    m_dim->setEnabled(false);
    // The content takes ownership of the effect.
    content->setGraphicsEffect(m_dim);
}

void SectionView::show(const State& state, const QString& languageCode)
{
    const RpStrings t = RpStrings::of(languageCode);
    if (state.hasData && content()) {
        m_dim->setEnabled(state.loading);
        m_dim->setOpacity(state.loading ? 0.5 : 1.0);
        showContent();
        return;
    }
    // Reached without data or without content. No error means the first answer is still awaited,
    // whether or not loading is set.
    if (state.error == ReportError::none) {
        showLoading();
        return;
    }
    // A refusal of the user or of the period comes back the same on a retry.
    const bool planLocked = state.error == ReportError::planLocked;
    // Includes the locked plan, so neither case gets a retry button.
    const bool forbidden = state.error == ReportError::forbidden || planLocked;
    const bool refused = state.error == ReportError::periodRefused;
    showMessage(planLocked  ? words::errorPlanLocked.pick(languageCode)
                : forbidden ? t(u"st_forbidden")
                : refused   ? state.refusal
                            : t(u"st_error"),
                languageCode, forbidden || refused ? QString() : t(u"st_retry"));
}

bool SectionView::dimmed() const
{
    return m_dim && m_dim->isEnabled() && m_dim->opacity() < 1.0;
}

} // namespace velmora
