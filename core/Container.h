#pragma once
// Container points: a host element builds a child schema and reaches it only
// through the child's point table, by index. Work points are calls into the
// child, data points are reads from it, and event points are fired by the
// child and forwarded by the host to the parent's elements.

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "core/Element.h"
#include "core/Link.h"
#include "core/Schema.h"

class ContainerHost;
class PointTable;

// Link targets for single points; they live as long as their owner.
struct WorkPoint {
    ContainerHost* host;
    size_t index;
    void doWork(const TData& value);
};
struct DataPoint {
    ContainerHost* host;
    size_t index;
    TData Value();
};
struct EventPoint {
    PointTable* table;
    size_t index;
    void doEvent(const TData& value);
};

// The child schema's side: its links to the child's operations and values.
class PointTable : public Element {
public:
    void setPointCounts(size_t workPoints, size_t dataPoints);

    Event& workLink(size_t index) { return work_.at(index); }
    DataInput& dataLink(size_t index) { return data_.at(index); }
    EventPoint& eventPoint(size_t index);

    void callWork(size_t index, const TData& value) const;
    TData readData(size_t index) const;
    void fireEvent(size_t index, const TData& value) const;

    void setHost(ContainerHost* host) { host_ = host; }

private:
    std::vector<Event> work_;
    std::vector<DataInput> data_;
    std::deque<EventPoint> eventPoints_;
    ContainerHost* host_ = nullptr;
};

// A schema built inside a host; it exposes its point table.
class ChildSchema : public Schema {
public:
    virtual PointTable& ports() = 0;
};

// The parent's side: owns the child schema and forwards its event points.
// It knows nothing of windows: a creator that needs the parent's window
// captures it where the schema builds the creator.
class ContainerHost : public Element {
public:
    using Creator = std::function<std::unique_ptr<ChildSchema>()>;

    explicit ContainerHost(size_t eventPoints);

    // Builds the child schema at once ("create at configuration").
    void setCreator(const Creator& creator);

    WorkPoint& workPoint(size_t index);
    DataPoint& dataPoint(size_t index);
    Event& eventLink(size_t index) { return eventLinks_.at(index); }

    void callWork(size_t index, const TData& value) const;
    TData readData(size_t index) const;
    void fireEvent(size_t index, const TData& value) const;

private:
    std::vector<Event> eventLinks_;
    std::unique_ptr<ChildSchema> child_;
    std::deque<WorkPoint> workPoints_;
    std::deque<DataPoint> dataPoints_;
};
