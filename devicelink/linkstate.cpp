/*
 * Fills each stage notice with the default text, and lets a list of texts replace them from the
 * first stage on.
 */
#include "linkstate.h"

#include <algorithm>

LinkState::LinkState()
{
    noticeTexts_.fill(QStringLiteral("DPI Switch to"));
}

void LinkState::takeNoticeTexts(const QStringList &texts)
{
    const int count = std::min<int>(texts.size(), stageCount);
    for (int i = 0; i < count; ++i)
        noticeTexts_[static_cast<std::size_t>(i)] = texts.at(i);
}
