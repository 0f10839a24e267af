#pragma once
// Base of every element kind: elements are owned by their schema, never copied.

class Element {
public:
    Element() = default;
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;
    virtual ~Element() = default;
};
