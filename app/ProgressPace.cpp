// The pace of a progress bar and count that change for every item.
#include "framework/Pch.h"
#include "app/ProgressPace.h"

namespace {

// Once past its first round the position cycles through 2, 7, ..., 97.
const int kCycleSteps = 20;
const int kCycleStart = 2;
const int kStep = 5;

} // namespace

int CProgressPace::NextPosition(int position)
{
    return position + kStep > 99 ? kCycleStart : position + kStep;
}

void CProgressPace::Reset()
{
    m_position = 0;
    m_shownAt = 0;
    m_shown = false;
}

void CProgressPace::Advance(int items)
{
    for (; items > 0 && m_position % kStep != kCycleStart; --items)
        m_position = NextPosition(m_position);
    for (items %= kCycleSteps; items > 0; --items)
        m_position = NextPosition(m_position);
}

bool CProgressPace::IsShowDue()
{
    const ULONGLONG now = ::GetTickCount64();
    if (m_shown && now - m_shownAt < kShowIntervalMs)
        return false;
    m_shown = true;
    m_shownAt = now;
    return true;
}
