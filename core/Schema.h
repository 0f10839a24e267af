#pragma once
// A schema creates its elements in a fixed order, configures and links them
// in its constructor, and owns them. It frees them in creation order, with the
// first one (the form that hosts the rest) last.
//
// Its links are made while it is built and nowhere else, so that a window's
// whole wiring reads in one place and is done before anything can fire. A
// schema of one part (the Options window, the version group) links in its
// constructor, in the order it creates; one of several parts (the main
// window) creates every element in its constructor and then calls one
// configure... function per part (configureDrops, configureResultLine, ...),
// each of which sets and links only its own part.

#include <memory>
#include <utility>
#include <vector>

#include "core/Element.h"

class Schema {
public:
    Schema() = default;
    Schema(const Schema&) = delete;
    Schema& operator=(const Schema&) = delete;
    virtual ~Schema();

protected:
    template <class T, class... Args>
    T& create(Args&&... args)
    {
        auto element = std::make_unique<T>(std::forward<Args>(args)...);
        T& created = *element;
        elements_.push_back(std::move(element));
        return created;
    }

private:
    std::vector<std::unique_ptr<Element>> elements_;
};
