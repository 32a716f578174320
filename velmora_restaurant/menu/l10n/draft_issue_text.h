#pragma once

#include "velmora_restaurant/menu/domain/draft_issue.h"

#include <QString>
#include <QStringView>

namespace velmora {

// The message of one broken rule of an item draft in `language`.
QString issueText(QStringView language, DraftIssue issue);

} // namespace velmora
