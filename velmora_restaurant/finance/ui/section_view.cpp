#include "velmora_restaurant/finance/ui/section_view.h"

#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/ui/discard_later.h"
#include "velmora_foundation/ui/progress_spinner.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/vm_card.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/finance/l10n/rp_strings.h"
#include "velmora_restaurant/finance/l10n/sales_texts.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace velmora {

SectionView::SectionView(QString keyPrefix, std::function<void()> onRetry, QWidget* parent)
    : QWidget{parent}, m_keyPrefix{std::move(keyPrefix)}, m_onRetry{std::move(onRetry)}
{
    m_pages = new QStackedLayout(this);
    m_pages->setContentsMargins(0, 0, 0, 0);

    m_progress = new QWidget(this);
    auto* progress = new QVBoxLayout(m_progress);
    progress->setContentsMargins(32, 32, 32, 32);
    progress->addWidget(new ProgressSpinner(32, 3, m_progress), 0, Qt::AlignHCenter | Qt::AlignTop);
    progress->addStretch(1);
    m_pages->addWidget(m_progress);

    m_failure = new QWidget(this);
    auto* failure = new QVBoxLayout(m_failure);
    failure->setContentsMargins(0, 0, 0, 0);
    auto* inside = new QWidget;
    auto* column = new QVBoxLayout(inside);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    m_errorText = WidgetStyle::label(inside);
    m_errorText->setObjectName(m_keyPrefix + QStringLiteral("-error"));
    m_errorText->setAlignment(Qt::AlignCenter);
    column->addWidget(m_errorText);
    m_retry = new QPushButton(inside);
    m_retry->setObjectName(m_keyPrefix + QStringLiteral("-retry"));
    m_retry->setCursor(Qt::PointingHandCursor);
    connect(m_retry, &QPushButton::clicked, this, [this] {
        if (m_onRetry)
            m_onRetry();
    });
    column->addWidget(m_retry, 0, Qt::AlignHCenter);
    m_failureCard = new VmCard(inside, QMargins(16, 16, 16, 16), std::nullopt, 1, m_failure);
    failure->addWidget(m_failureCard);
    failure->addStretch(1);
    m_pages->addWidget(m_failure);
}

void SectionView::setContent(QWidget* content)
{
    if (m_content) {
        m_pages->removeWidget(m_content);
        discardLater(m_content);
    }
    m_content = content;
    m_dim = new QGraphicsOpacityEffect(content);
    m_dim->setOpacity(1.0);
    m_dim->setEnabled(false);
    content->setGraphicsEffect(m_dim);
    m_pages->addWidget(content);
}

void SectionView::show(const State& state, const QString& languageCode)
{
    const RpStrings t = RpStrings::of(languageCode);
    if (state.hasData && m_content) {
        m_dim->setEnabled(state.loading);
        m_dim->setOpacity(state.loading ? 0.5 : 1.0);
        m_pages->setCurrentWidget(m_content);
        return;
    }
    if (state.error == ReportError::none) {
        m_pages->setCurrentWidget(m_progress);
        return;
    }
    // A refusal or a range the platform does not report on comes back the same on a retry.
    const bool planLocked = state.error == ReportError::planLocked;
    const bool forbidden = state.error == ReportError::forbidden || planLocked;
    const bool tooLong = state.error == ReportError::rangeTooLong;
    m_errorText->setText(planLocked ? words::errorPlanLocked.pick(languageCode)
                         : forbidden ? t(u"st_forbidden")
                         : tooLong   ? t(u"st_too_long", sales_texts::longestRangeValues())
                                     : t(u"st_error"));
    WidgetStyle::setTextStyle(m_errorText, vm(this).text, languageCode, VmTextRole::bodyMedium);
    WidgetStyle::setText(m_retry, t(u"st_retry"));
    m_retry->setVisible(!forbidden && !tooLong);
    m_pages->setCurrentWidget(m_failure);
}

bool SectionView::dimmed() const
{
    return m_dim && m_dim->isEnabled() && m_dim->opacity() < 1.0;
}

} // namespace velmora
