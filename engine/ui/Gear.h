#pragma once

#include <map>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine::ui {

// A tie between a property of an object and a controller of its parent component:
// when the controller changes page, the object takes the value stored for that page
// (or the default value when the page has none).
struct Gear {
    enum class Type {
        // Visible only on the listed pages.
        Display,
        // Position per page.
        XY,
        // Alpha and grayed per page.
        Look,
        // Text per page.
        Text,
        // Icon per page.
        Icon,
    };
    struct Value {
        glm::vec2 xy{0.0f};
        float alpha = 1.0f;
        bool grayed = false;
        std::string text;
    };

    Type type = Type::Display;
    std::string controller;
    // Display: the pages on which the object shows.
    std::vector<int> pages;
    // The other kinds: the value per page index.
    std::map<int, Value> values;
    Value defaultValue;
    bool hasDefault = false;
    // Display: whether the current page shows the object (kept by the object).
    bool displayed = true;
};

}  // namespace engine::ui
