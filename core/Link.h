#pragma once
// Links between elements. An event link is a pointer pair: the target element
// and a trampoline that calls one of its operations. A data link is the same
// pair pointing at a data value. Both are bound once, at construction, and
// never undone. Firing is one call, so the order is depth-first by plain
// recursion: an operation and all it sets off finish before the firer goes on.

#include "core/Delivery.h"
#include "core/TData.h"

// Stops the program with a message naming the problem. A second link would
// silently replace the first, and the schema would run wired otherwise than
// it reads; so this holds in every build. It is checked when linking, never
// when firing or reading.
[[noreturn]] void refuseSecondLink(const char* problem);

class Event {
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) = default;

    // Binds this event to operation Op of target, e.g.
    //   drop.onFileDropped.link<&THIFormatStr::doFormat>(quoteName);
    template <auto Op, class T>
    void link(T& target)
    {
        if (target_)
            refuseSecondLink("an event is linked a second time; each event is linked once");
        target_ = &target;
        call_ = [](void* self, const TData& value) { (static_cast<T*>(self)->*Op)(value); };
    }

    bool linked() const { return target_ != nullptr; }

    // Reaches the linked operation only while delivery is on.
    void fire(const TData& value = TData()) const
    {
        if (target_ && deliveryOn())
            call_(target_, value);
    }

private:
    void* target_ = nullptr;
    void (*call_)(void*, const TData&) = nullptr;
};

// The value an operation was called with. The first unlinked input without a
// setting takes it; later ones see the empty value.
class Incoming {
public:
    explicit Incoming(const TData& value) : value_(value) {}
    TData take()
    {
        TData taken;
        if (!used_) {
            taken = value_;
            used_ = true;
        }
        return taken;
    }

private:
    TData value_;
    bool used_ = false;
};

class DataInput {
public:
    DataInput() = default;
    DataInput(const DataInput&) = delete;
    DataInput& operator=(const DataInput&) = delete;
    DataInput(DataInput&&) = default;

    // Binds this input to data value Get of source, e.g.
    //   listPrepender.Second.link<&THIGetData::Out1>(fileListReader);
    template <auto Get, class T>
    void link(T& source)
    {
        if (source_)
            refuseSecondLink("a data input is linked a second time; each data input is linked once");
        source_ = &source;
        read_ = [](void* self) -> TData { return (static_cast<T*>(self)->*Get)(); };
    }

    bool linked() const { return source_ != nullptr; }

    // Reads the link afresh; the empty value when unlinked or delivery is off.
    TData read() const { return source_ && deliveryOn() ? read_(source_) : TData(); }

    // The input rule: the link if there is one, else a given setting, else the
    // incoming value if no other input has taken it yet.
    TData read(const TData& setting, Incoming& incoming) const
    {
        if (linked())
            return read();
        if (setting.isGivenSetting())
            return setting;
        return incoming.take();
    }

private:
    void* source_ = nullptr;
    TData (*read_)(void*) = nullptr;
};
