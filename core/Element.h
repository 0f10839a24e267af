#pragma once
// Base of every element kind. Elements are owned by their schema and never
// copied: a link holds an element's address, which a copy would leave
// behind, so the copy is deleted and a copy does not compile. The rules of
// the model are in Link.h (links and firing), Delivery.h (nothing happens
// while schemas are built), Schema.h (creation, wiring, freeing),
// Startup.h and Container.h.

class Element {
public:
    Element() = default;
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;
    virtual ~Element() = default;
};
