/*
 * Finds the link object that hangs under the home widget by walking up the parents of whatever
 * asks, and opens the plan page through it. A button holds no link of its own: follow() and the
 * click handler each call of() afresh, so the answer follows where the button lies at that moment.
 * A notice action instead keeps a guarded pointer to the link found when it was made. Both end in
 * open(), which asks offered() again, so a button or notice left on screen does nothing once the
 * page is no longer offered.
 */
#include "velmora_foundation/ui/plan_page_link.h"

#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/ui/widget_style.h"

#include <QPushButton>
#include <QStackedWidget>

namespace velmora {

namespace {

// An empty name matches children of any name, so the type alone decides. A null holder, such as
// page 0 of an empty stack, gives null.
PlanPageLink* linkIn(const QObject* holder, Qt::FindChildOptions options)
{
    return holder ? holder->findChild<PlanPageLink*>(QString(), options) : nullptr;
}

} // namespace

PlanPageLink::PlanPageLink(std::function<bool()> offered, std::function<void()> open, QWidget* home)
    : QObject(home), m_offered(std::move(offered)), m_open(std::move(open))
{
    setObjectName(QStringLiteral("plan-page-link"));
}

PlanPageLink* PlanPageLink::of(const QWidget* from)
{
    // Up from `from`: the home itself, or a stack of pages whose first holds the home (a page
    // pushed over it).
    for (const QWidget* at = from; at; at = at->parentWidget()) {
        if (PlanPageLink* link = linkIn(at, Qt::FindDirectChildrenOnly))
            return link;
        if (const auto* stack = qobject_cast<const QStackedWidget*>(at)) {
            // The first page is searched in depth because the home may lie several widgets below
            // it; the ordinary steps look at direct children, so a link in a sibling branch is not
            // picked up.
            if (PlanPageLink* link = linkIn(stack->widget(0), Qt::FindChildrenRecursively))
                return link;
        }
    }
    return nullptr;
}

void PlanPageLink::open() const
{
    if (offered() && m_open)
        m_open();
}

QPushButton* PlanPageLink::makeButton(QWidget* parent, const char* key)
{
    QPushButton* button = WidgetStyle::button(key, "outlined", parent);
    button->hide();
    QObject::connect(button, &QPushButton::clicked, button, [button] {
        if (PlanPageLink* link = of(button))
            link->open();
    });
    return button;
}

std::optional<Notice::Action> PlanPageLink::noticeAction(const QWidget* from, const QString& languageCode)
{
    PlanPageLink* link = of(from);
    if (!link || !link->offered())
        return std::nullopt;
    // The notice may outlast the home that owns the link; the guard then turns null and the action
    // does nothing.
    const QPointer<PlanPageLink> guard(link);
    return Notice::Action{words::seePlan.pick(languageCode), [guard] {
                              if (guard)
                                  guard->open();
                          }};
}

void PlanPageLink::follow(QPushButton* button, bool locked, const QString& languageCode)
{
    // An unlocked feature skips the walk up the parents and hides the button through the null
    // link.
    const PlanPageLink* link = locked ? of(button) : nullptr;
    WidgetStyle::setVisible(button, link && link->offered());
    WidgetStyle::setText(button, words::seePlan.pick(languageCode));
}

} // namespace velmora
