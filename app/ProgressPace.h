// CProgressPace: the position of a progress bar that moves for every item, and when a progress display that
// changes for every item is shown again.
#pragma once

class CProgressPace {
public:
    // Repainting a bar and a count for every item costs more than handling it (it made a user's export take three
    // times as long, issue 89): they show the latest values at most this often, and at the end.
    static const ULONGLONG kShowIntervalMs = 100;

    // The bar's next position: 5 further, or 2 when that would pass 99.
    static int NextPosition(int position);

    // The position back to 0, and the next show due at once.
    void Reset();
    // Moves the position on by one step for each of the items.
    void Advance(int items = 1);
    int Position() const { return m_position; }
    // Whether the latest values are to be shown now (the first time, then once kShowIntervalMs has passed since
    // the last show); a show that is due counts from now.
    bool IsShowDue();

private:
    int m_position = 0;
    ULONGLONG m_shownAt = 0;
    bool m_shown = false;
};
