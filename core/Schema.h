#pragma once
// A schema creates its elements in a fixed order, configures and links them
// in its constructor, and owns them. It frees them in creation order, with the
// first one (the form that hosts the rest) last.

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
