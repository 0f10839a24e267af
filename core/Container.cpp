/*
 * Passes calls between a host and its child schema by index. A work call or data read goes from
 * its point through ContainerHost to the child's PointTable and the link stored there; an event
 * takes the opposite way. Without a child or host, or with an index out of range, calls are
 * dropped and reads give TData().
 */
#include "core/Container.h"

namespace {
// Point objects are made on first use and keep their address afterwards.
template <class Point, class Owner>
Point& pointAt(std::deque<Point>& points, Owner* owner, size_t index)
{
    for (auto& point : points)
        if (point.index == index)
            return point;
    // Links hold these addresses: a deque leaves its elements in place when it grows at the end,
    // where a vector could move them.
    return points.emplace_back(Point{owner, index});
}
}  // namespace

void WorkPoint::doWork(const TData& value) { host->callWork(index, value); }
TData DataPoint::Value() { return host->readData(index); }
void EventPoint::doEvent(const TData& value) { table->fireEvent(index, value); }

void PointTable::setPointCounts(size_t workPoints, size_t dataPoints)
{
    // Replaces the whole vector, links included, so the counts must be set before workLink or
    // dataLink is used.
    work_ = std::vector<Event>(workPoints);
    data_ = std::vector<DataInput>(dataPoints);
}

EventPoint& PointTable::eventPoint(size_t index) { return pointAt(eventPoints_, this, index); }

void PointTable::callWork(size_t index, const TData& value) const
{
    if (index < work_.size())
        work_[index].fire(value);
}

TData PointTable::readData(size_t index) const
{
    return index < data_.size() ? data_[index].read() : TData();
}

void PointTable::fireEvent(size_t index, const TData& value) const
{
    if (host_)
        host_->fireEvent(index, value);
}

ContainerHost::ContainerHost(size_t eventPoints) : eventLinks_(eventPoints) {}

void ContainerHost::setCreator(const Creator& creator)
{
    child_ = creator();
    // The creator has already returned here, so events fired while the child was being built found
    // host_ null.
    if (child_)
        child_->ports().setHost(this);
}

WorkPoint& ContainerHost::workPoint(size_t index) { return pointAt(workPoints_, this, index); }

DataPoint& ContainerHost::dataPoint(size_t index) { return pointAt(dataPoints_, this, index); }

void ContainerHost::callWork(size_t index, const TData& value) const
{
    if (child_)
        child_->ports().callWork(index, value);
}

TData ContainerHost::readData(size_t index) const
{
    return child_ ? child_->ports().readData(index) : TData();
}

void ContainerHost::fireEvent(size_t index, const TData& value) const
{
    if (index < eventLinks_.size())
        eventLinks_[index].fire(value);
}
