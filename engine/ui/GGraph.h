#pragma once

#include <any>

#include "engine/ui/Color.h"
#include "engine/ui/GObject.h"

namespace engine::ui {

// A plain shape, or a place holding a 3D object or an effect: the hosted handle is
// opaque here; whoever draws the UI knows its type (for example a scene object).
class GGraph : public GObject {
public:
    enum class Shape { Empty, Rect, Ellipse };

    Shape GraphShape() const { return shape_; }
    void SetShape(Shape shape) { shape_ = shape; }
    Color FillColor() const { return fill_; }
    void SetFillColor(Color color) { fill_ = color; }
    Color LineColor() const { return line_; }
    int LineSize() const { return lineSize_; }
    void SetLine(int size, Color color) {
        lineSize_ = size > 0 ? size : 0;
        line_ = color;
    }

    const std::any& Hosted() const { return hosted_; }
    void SetHosted(std::any handle) { hosted_ = std::move(handle); }
    void ClearHosted() { hosted_.reset(); }
    bool HasHosted() const { return hosted_.has_value(); }

    // A shape catches the pointer over its area; an empty graph does not.
    bool HitTestLocal(glm::vec2 local) const override {
        return shape_ != Shape::Empty && GObject::HitTestLocal(local);
    }

protected:
    void OnDisposing() override { hosted_.reset(); }

private:
    Shape shape_ = Shape::Empty;
    Color fill_;
    Color line_{0, 0, 0, 255};
    int lineSize_ = 0;
    std::any hosted_;
};

}  // namespace engine::ui
