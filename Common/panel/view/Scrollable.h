#pragma once

// A view that could scroll. The panel view takes it as its second base and answers every
// operation with nothing: the panel always shows whole, and nothing calls these.
class IScrollable {
public:
    virtual ~IScrollable() = default;

    virtual void Scroll(int dx, int dy) = 0;
    virtual int GetScrollMetric1() = 0;
    virtual int GetScrollMetric4() = 0;
    virtual int GetScrollMetric2() = 0;
    virtual int GetScrollMetric3() = 0;
};
