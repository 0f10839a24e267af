#pragma once
// Links between elements. An event link is a pointer pair: the target element
// and a trampoline that calls one of its operations. A data link is the same
// pair pointing at a data value, read afresh at each read. Both are bound
// once, while the schema is built, and never undone; binding either a second
// time stops the program with a message (bind, Link.cpp). That is no assert:
// it is in every build, the shipping kesru.exe too, since a link bound twice
// is wiring that no later step can put right.
// Firing is one call, so the order is depth-first by plain recursion: an
// operation and all it sets off finish before the firer goes on. There is no
// queue; a schema that needs several things done in an order puts a hub
// (THIHub) in front of them.
// An element's operations are `void doX(const TData&)`, its events `Event
// onX`, its inputs `DataInput X`, its values `TData X()`.

#include "core/Delivery.h"
#include "core/TData.h"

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
        bind(&target, [](void* self, const TData& value) { (static_cast<T*>(self)->*Op)(value); });
    }

    bool linked() const { return target_ != nullptr; }

    // Reaches the linked operation only while delivery is on.
    void fire(const TData& value = TData()) const
    {
        if (target_ && deliveryOn())
            call_(target_, value);
    }

private:
    using Call = void (*)(void*, const TData&);
    void bind(void* target, Call call);

    void* target_ = nullptr;
    Call call_ = nullptr;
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
        bind(&source, [](void* self) -> TData { return (static_cast<T*>(self)->*Get)(); });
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
    using Read = TData (*)(void*);
    void bind(void* source, Read read);

    void* source_ = nullptr;
    Read read_ = nullptr;
};
