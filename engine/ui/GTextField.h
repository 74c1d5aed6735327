#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Color.h"
#include "engine/ui/GObject.h"

namespace engine::ui {

// A text. The text is kept exactly as set, markup included: "[color=#RRGGBB]" ...
// "[/color]" colours a run, and the renderer reads the runs through ParseRuns.
class GTextField : public GObject {
public:
    enum class Align { Left, Center, Right };
    enum class VertAlign { Top, Middle, Bottom };

    struct Run {
        std::string text;
        Color color;
    };

    void SetText(std::string_view text) override { text_.assign(text); }
    std::string Text() const override { return text_; }
    // The text without a copy (the renderer reads it every frame).
    const std::string& TextRef() const { return text_; }

    int FontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size > 0 ? size : 1; }
    Color TextColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    Align HorizontalAlign() const { return align_; }
    void SetAlign(Align align) { align_ = align; }
    VertAlign VerticalAlign() const { return vAlign_; }
    void SetVerticalAlign(VertAlign align) { vAlign_ = align; }
    bool Bold() const { return bold_; }
    void SetBold(bool bold) { bold_ = bold; }
    // Outline width in UI units (0: none) and colour.
    int StrokeSize() const { return strokeSize_; }
    Color StrokeColor() const { return strokeColor_; }
    void SetStroke(int size, Color color) {
        strokeSize_ = size > 0 ? size : 0;
        strokeColor_ = color;
    }
    bool SingleLine() const { return singleLine_; }
    void SetSingleLine(bool singleLine) { singleLine_ = singleLine; }
    // A single line wider than the field is drawn at a smaller size that fits its width.
    bool ShrinkToFit() const { return shrinkToFit_; }
    void SetShrinkToFit(bool shrink) { shrinkToFit_ = shrink; }

    // Texts never catch the pointer unless made touchable by the package.
    bool HitTestLocal(glm::vec2 local) const override { return hittable_ && GObject::HitTestLocal(local); }
    void SetHittable(bool hittable) { hittable_ = hittable; }

    // The text split into coloured runs (markup removed; a bad tag stays as text).
    std::vector<Run> ParseRuns() const;
    // The text without markup.
    std::string PlainText() const;

private:
    std::string text_;
    int fontSize_ = 24;
    Color color_{0, 0, 0, 255};
    Align align_ = Align::Left;
    VertAlign vAlign_ = VertAlign::Top;
    bool bold_ = false;
    int strokeSize_ = 0;
    Color strokeColor_{0, 0, 0, 255};
    bool singleLine_ = false;
    bool shrinkToFit_ = false;
    bool hittable_ = false;
};

}  // namespace engine::ui
