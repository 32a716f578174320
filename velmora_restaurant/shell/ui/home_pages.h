#pragma once

#include "velmora_foundation/core/app/feature_entry.h"
#include "velmora_foundation/ui/shown_page_stack.h"

#include <QList>

namespace velmora {

class PlanGates;
class LocaleController;

// The pages of the home's tabs, one per tab in the tabs' order: the More page the home gives, each
// feature's page from its entry (the order board among them) (behind the plan's gate of its feature, made
// on the first show when the entry asks), and a coming-soon page for a tab no feature fills.
class HomePages : public ShownPageStack
{
    Q_OBJECT
    Q_DISABLE_COPY(HomePages)

public:
    // `morePage` becomes a page of the stack; `context` and `gates` outlive it.
    HomePages(HomeContext& context, PlanGates& gates, QWidget* morePage, QWidget* parent);

    // The feature's tab of `tab` among the home's features; none for More and the tabs no feature
    // fills.
    static const FeatureTab* featureTab(HomeTab tab);

    // Refreshes what the tab shows and makes its page on its first show.
    void open(HomeTab tab);
    // Gives the features' pages the home's layout.
    void relayout(const PageLayout& layout);

private:
    struct Shown
    {
        const FeatureTab* tab;
        // The page's holder while it waits for its first show; none for a page made at once.
        QWidget* holder;
        QWidget* page;
    };

    HomeContext& m_context;
    LocaleController& m_locale;
    QList<Shown> m_shown;
};

} // namespace velmora
