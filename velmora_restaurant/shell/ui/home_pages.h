#pragma once

#include "velmora_foundation/core/app/feature_entry.h"
#include "velmora_foundation/ui/shown_page_stack.h"

#include <QList>

#include <chrono>
#include <optional>

class QTimer;

namespace velmora {

class PlanGates;
class LocaleController;

// The pages of the home's tabs, one per tab in the tabs' order: the More page the home gives, and
// each feature's page from its entry (the order board among them) behind the plan's gate of its
// feature, or a coming-soon page where the feature has nothing to show. A tab's page is made when
// the tab is first shown: a home opened on its orders builds no other tab.
//
// Every page made stays, with all the user sees and began there. A page whose tab was left for a
// while rests (PageRest): its parts let go of what they make again unseen when it is shown again (the
// counter's pictures and hidden tiles), so that a day through every tab gives that memory back.
class HomePages : public ShownPageStack
{
    Q_OBJECT
    Q_DISABLE_COPY(HomePages)

public:
    // `morePage` becomes a page of the stack; `context` and `gates` outlive it. A page rests `restAfter`
    // after its tab was left.
    HomePages(HomeContext& context, PlanGates& gates, QWidget* morePage, std::chrono::milliseconds restAfter,
              QWidget* parent);

    // The feature's tab of `tab` among the home's features; none for More.
    static const FeatureTab* featureTab(HomeTab tab);

    // Refreshes what the tab shows and makes its page on its first show.
    void open(HomeTab tab);
    // Shows the tab's page (made now on its first show) and tells the features which of their
    // tabs is on screen.
    void show(HomeTab tab);
    // Whether the tab's page was made.
    bool made(HomeTab tab) const;
    // Gives the features' pages the home's layout, now and as they are made.
    void relayout(const PageLayout& layout);

private:
    struct Shown
    {
        HomeTab tab;
        // The feature's tab.
        const FeatureTab* offered;
        // The page's holder, in the stack from the start.
        QWidget* holder;
        // The page, once made.
        QWidget* page;
        // The holder's place in the stack.
        int index;
        // Runs out a while after the tab was left.
        QTimer* resting;
    };

    void make(Shown& shown);
    void rest(HomeTab tab);

    HomeContext& m_context;
    LocaleController& m_locale;
    QList<Shown> m_shown;
    int m_moreIndex{0};
    PageLayout m_layout;
    // The tab the features were last told is on screen; none before the first show.
    std::optional<HomeTab> m_watched;
};

} // namespace velmora
