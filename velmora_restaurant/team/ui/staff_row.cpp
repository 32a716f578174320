/*
 * Draws one member of the staff list and tells the page which of its buttons was clicked. The
 * constructor lays out the empty parts and names several after the member's id; present() then
 * fills them, and must have run before member() means anything. It sets the texts whenever the
 * member or look differs from the last call, but makes the picture, colours and icons again only
 * when something they depend on changed. The signals carry no data: whoever receives one reads
 * member().
 */
#include "velmora_restaurant/team/ui/staff_row.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/ui/flow_layout.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/start_aligned.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/team/l10n/staff_screen_texts.h"
#include "velmora_restaurant/team/l10n/staff_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr int kAvatar = 40;

namespace texts = staff_screen_texts;

// The round picture at the start of a row: the owner's shield on the accent red, a person on the
// low surface for everyone else.
QPixmap avatar(bool owner, const VmColors& colors)
{
    const qreal ratio = 2.0;
    // 80 by 80 pixels at a ratio of 2 give a picture 40 units wide that stays sharp on dense
    // screens.
    QPixmap picture(QSize(kAvatar, kAvatar) * ratio);
    picture.setDevicePixelRatio(ratio);
    // A new QPixmap holds undefined pixels, so the corners outside the circle must be cleared
    // first.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(owner ? colors.accent : colors.surfaceLow);
    painter.drawEllipse(QRectF(0, 0, kAvatar, kAvatar));
    // The icon is centred: 9 + 22 + 9 = 40.
    Icons::paint(painter, owner ? IconName::privacy : IconName::person, QRectF(9, 9, 22, 22),
                 owner ? QColor(Qt::white) : colors.text);
    painter.end();
    return picture;
}

QLabel* plainLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    // Names and phones come from outside: never read as markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The icon, tooltip and accessible name are left to present(), as they depend on the theme or
// language.
QToolButton* action(QWidget* parent, const QString& key)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(key);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setIconSize(QSize(22, 22));
    button->setFixedSize(40, 40);
    return button;
}

} // namespace

StaffRow::StaffRow(const QString& userId, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("staff-") + userId);
    QVBoxLayout* column = flushColumn(this, 0);
    auto* line = new VmDivider;
    line->setFixedHeight(1);
    m_divider = line;
    column->addWidget(m_divider);

    auto* body = new QWidget(this);
    // 56 is the picture's 40 with the margins of 8 above and below.
    body->setMinimumHeight(56);
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(16, 8, 8, 8);
    row->setSpacing(12);
    m_avatar = new QLabel(body);
    m_avatar->setFixedSize(kAvatar, kAvatar);
    row->addWidget(m_avatar, 0, Qt::AlignVCenter);

    auto* text = new QWidget(body);
    QVBoxLayout* textColumn = flushColumn(text, 2);
    m_name = plainLabel(text);
    m_name->setObjectName(QStringLiteral("staff-name-") + userId);
    m_name->setWordWrap(true);
    textColumn->addWidget(m_name);
    auto* meta = new QWidget(text);
    auto* flow = new FlowLayout(meta, 12, 2);
    flow->setContentsMargins(0, 0, 0, 0);
    m_role = plainLabel(meta);
    m_phone = plainLabel(meta);
    m_pin = plainLabel(meta);
    m_pin->setObjectName(QStringLiteral("staff-pin-") + userId);
    for (QLabel* part : {m_role, m_phone, m_pin})
        flow->addWidget(part);
    textColumn->addWidget(meta);
    row->addWidget(text, 1);

    m_edit = action(body, QStringLiteral("staff-edit-") + userId);
    m_remove = action(body, QStringLiteral("staff-del-") + userId);
    row->addWidget(m_edit);
    row->addWidget(m_remove);
    connect(m_edit, &QToolButton::clicked, this, &StaffRow::editAsked);
    connect(m_remove, &QToolButton::clicked, this, &StaffRow::removeAsked);
    column->addWidget(body);
}

void StaffRow::present(const StaffMember& member, const QString& language, const QString& look, bool divided)
{
    // Comes before the early return, because a row's place can change while its member does not:
    // when the first member is removed, the second loses its line with the same data and look.
    WidgetStyle::setVisible(m_divider, divided);
    if (member == m_member && look == m_look)
        return;
    const VmColors& colors = vm(this);
    // Worked out before m_member and m_look are overwritten, as it compares with the last call. A
    // new phone alone gives false and changes only texts; a PIN becoming locked gives true,
    // because its colour changes too.
    const bool restyle = look != m_look || (member.role == StaffRole::owner) != (m_member.role == StaffRole::owner) ||
                         member.pinLocked != m_member.pinLocked || m_look.isEmpty();
    m_member = member;
    m_look = look;
    const bool owner = member.role == StaffRole::owner;
    // Locked comes first: a member with a locked PIN is shown as locked whether or not hasPin is
    // set.
    const UiText& pin = member.pinLocked ? texts::pinLocked : member.hasPin ? texts::hasPin : texts::noPin;
    m_name->setText(member.displayName());
    m_role->setText(label(member.role, language));
    m_phone->setText(ltrIsolate(member.phone));
    m_pin->setText(pin.pick(language));
    // The owner keeps only the picture, name and role.
    for (QWidget* part : {static_cast<QWidget*>(m_phone), static_cast<QWidget*>(m_pin), static_cast<QWidget*>(m_edit),
                          static_cast<QWidget*>(m_remove)})
        WidgetStyle::setVisible(part, !owner);
    if (!restyle)
        return;
    // The theme's colours are painted into the picture and icons, so a new theme needs them made
    // again.
    m_avatar->setPixmap(avatar(owner, colors));
    WidgetStyle::setTextStyle(m_name, colors.text, language, VmTextRole::bodyLarge, true);
    // A Latin name inside an Arabic screen still starts at the line's start.
    alignToStart(m_name, layoutDirection());
    WidgetStyle::setTextStyle(m_role, colors.accentText, language, VmTextRole::bodySmall, true);
    WidgetStyle::setTextStyle(m_phone, colors.textMuted, language, VmTextRole::bodySmall);
    WidgetStyle::setTextStyle(m_pin, member.pinLocked ? colors.error : colors.textMuted, language,
                              VmTextRole::bodySmall);
    // The buttons show only an icon, so the tip also serves as the name a screen reader speaks.
    for (auto [button, icon, color, tip] :
         {std::tuple{m_edit, IconName::edit, colors.text, texts::edit.pick(language)},
          std::tuple{m_remove, IconName::deleteForever, colors.error, texts::removeMember.pick(language)}}) {
        button->setIcon(Icons::icon(icon, color));
        button->setToolTip(tip);
        button->setAccessibleName(tip);
    }
}

} // namespace velmora
