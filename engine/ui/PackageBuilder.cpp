/*
 * Turns a component's JSON definition from a UI package into a tree of live objects. Build finds
 * the definition, makes the component and hands it to FillComponent, which adds controllers,
 * children with their gears, kind settings and transitions, in that order. BuildChild goes back
 * into Build for a child with a source and into FillComponent for a component written inline.
 * Fields are read through FieldReader, which logs a wrong one and returns nothing, so a mistake
 * costs a field or a child and not the whole build. Limits on depth and object count, shared by
 * nested builds, stop runaway packages.
 */
#include "engine/ui/PackageBuilder.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GGraph.h"
#include "engine/ui/GImage.h"
#include "engine/ui/GList.h"
#include "engine/ui/GLoader.h"
#include "engine/ui/GProgressBar.h"
#include "engine/ui/GTextField.h"
#include "engine/ui/UIPackage.h"

namespace engine::ui {
namespace {

using nlohmann::json;

// Components may nest other components; a loop in a package must not recurse for ever.
constexpr int kMaxDepth = 24;
// No window of ours comes near this many objects; a package that fans out (a component holding
// another twice, that one holding a third twice, ...) stops here instead of filling the memory.
constexpr int kMaxNodes = 20000;

// The objects made by the outermost build under way, and whether its overflow was logged.
struct BuildCount {
    int nodes = 0;
    bool logged = false;
};
// One counter for the whole process, without a lock, so builds have to stay on one thread. Build
// resets it when no other build is open, and nested builds add to the same total.
BuildCount& Count() {
    static BuildCount count;
    return count;
}

// Every number of a package is brought into its field's range before it is converted: a float of
// 1e10 made an int is undefined, and so is a double of 1e300 made a float. Positions, sizes and other
// plain numbers lie within ±kMaxNumber; a NaN (which JSON cannot write, but a build may be handed) is
// a wrong field.
constexpr double kMaxNumber = 1e7;

// Both ends are allowed values. Keep the bounds below 2^24, as they are now, so that ClampedInt
// can turn them into floats without rounding.
struct IntRange {
    int lo;
    int hi;
};
constexpr IntRange kSortingOrderRange{-1000000, 1000000};
constexpr IntRange kFontSizeRange{1, 1000};
constexpr IntRange kLineRange{0, 100};
constexpr IntRange kPlayTimesRange{-1, 1000000};
constexpr IntRange kPageRange{-1, 10000};

// An empty result stands for a wrong kind or a NaN, and the caller does the logging. JSON true and
// false do not count as numbers. 1e300 becomes 1e7, and so does an infinity.
std::optional<float> ClampedNumber(const json& v) {
    if (!v.is_number()) {
        return std::nullopt;
    }
    double d = v.get<double>();
    // Tested before the clamp, because every ordering comparison with NaN is false and std::clamp
    // would hand it through.
    if (std::isnan(d)) {
        return std::nullopt;
    }
    return static_cast<float>(std::clamp(d, -kMaxNumber, kMaxNumber));
}

int ClampedInt(float v, IntRange range) {
    return static_cast<int>(std::clamp(v, static_cast<float>(range.lo), static_cast<float>(range.hi)));
}

// The pointer leads into j and is good only as long as j is. A j that is not an object reads as
// having no fields. A key with a null value does count as present, so the typed readers report it
// as wrong.
const json* Field(const json& j, const char* key) {
    if (!j.is_object()) {
        return nullptr;
    }
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

// These kinds can hold inline children, so BuildChild sends them through MakeComponent and
// FillComponent; the leaf kinds are made there directly.
bool IsComponentKind(std::string_view type) {
    return type == "component" || type == "button" || type == "progressBar" || type == "list" ||
           type == "label";
}

// Finds the page index that a JSON value stands for; -1 means none. A whole number is the index
// itself, brought into -1 to 10000. A string is looked up as a page name first and read as a
// number only when no page has that name, so with the pages "2" and "a" the string "2" gives index
// 0, not 2. A null c skips the lookup.
int PageOf(const Controller* c, const json& key) {
    if (key.is_number_integer()) {
        return static_cast<int>(std::clamp<int64_t>(key.get<int64_t>(), kPageRange.lo, kPageRange.hi));
    }
    if (!key.is_string()) {
        return -1;
    }
    auto s = key.get<std::string>();
    if (c != nullptr) {
        int byName = c->PageIndex(s);
        if (byName >= 0) {
            return byName;
        }
    }
    int n = -1;
    // from_chars stops at the first character that does not fit, so the end is checked too: "3"
    // gives 3, but "3a", an empty string and a number too big for an int give -1.
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    return ec == std::errc() && ptr == s.data() + s.size() ? n : -1;
}

// Typed readers: a present field of the wrong kind is logged, never thrown.
class FieldReader {
public:
    // Keeps references to the builder and the JSON, so a reader must not outlive either. Warn
    // comes in as a member pointer formed inside PackageBuilder's own methods, so this class needs
    // no access to it by name.
    FieldReader(const PackageBuilder& b, const json& j, void (PackageBuilder::*warn)(std::string_view) const)
        : b_(b), j_(j), warn_(warn) {}

    bool Has(const char* key) const { return Field(j_, key) != nullptr; }

    // A missing field returns nothing in silence, and a wrong one returns nothing after a warning.
    // Callers see no difference and fall back either way.
    std::optional<float> Num(const char* key) const {
        const json* f = Field(j_, key);
        if (f == nullptr) {
            return std::nullopt;
        }
        std::optional<float> v = ClampedNumber(*f);
        if (!v) {
            Bad(key);
        }
        return v;
    }
    // A number made a whole one of its field's range.
    std::optional<int> Int(const char* key, IntRange range) const {
        std::optional<float> v = Num(key);
        return v ? std::optional<int>(ClampedInt(*v, range)) : std::nullopt;
    }
    std::optional<bool> Bool(const char* key) const {
        const json* f = Field(j_, key);
        if (f == nullptr) {
            return std::nullopt;
        }
        if (!f->is_boolean()) {
            Bad(key);
            return std::nullopt;
        }
        return f->get<bool>();
    }
    std::optional<std::string> Str(const char* key) const {
        const json* f = Field(j_, key);
        if (f == nullptr) {
            return std::nullopt;
        }
        if (!f->is_string()) {
            Bad(key);
            return std::nullopt;
        }
        return f->get<std::string>();
    }
    std::optional<glm::vec2> Vec2(const char* key) const {
        const json* f = Field(j_, key);
        if (f == nullptr) {
            return std::nullopt;
        }
        // The size is tested before the elements are read, since indexing past the end of a const
        // array is undefined. Both parts are read before the check, so a bad pair is logged once.
        std::optional<float> x = f->is_array() && f->size() == 2 ? ClampedNumber((*f)[0]) : std::nullopt;
        std::optional<float> y = f->is_array() && f->size() == 2 ? ClampedNumber((*f)[1]) : std::nullopt;
        if (!x || !y) {
            Bad(key);
            return std::nullopt;
        }
        return glm::vec2(*x, *y);
    }
    std::optional<glm::vec4> Vec4(const char* key) const {
        const json* f = Field(j_, key);
        if (f == nullptr) {
            return std::nullopt;
        }
        if (!f->is_array() || f->size() != 4) {
            Bad(key);
            return std::nullopt;
        }
        glm::vec4 v;
        for (int i = 0; i < 4; ++i) {
            std::optional<float> n = ClampedNumber((*f)[static_cast<size_t>(i)]);
            if (!n) {
                Bad(key);
                return std::nullopt;
            }
            v[i] = *n;
        }
        return v;
    }
    std::optional<Color> Col(const char* key) const {
        auto s = Str(key);
        if (!s) {
            return std::nullopt;
        }
        // Str has already warned about a value that is not a string. This covers a string that
        // Parse cannot read, so there is one warning in either case.
        auto c = Color::Parse(*s);
        if (!c) {
            Bad(key);
        }
        return c;
    }

    void Bad(const char* key) const { (b_.*warn_)(key); }

private:
    const PackageBuilder& b_;
    const json& j_;
    void (PackageBuilder::*warn_)(std::string_view) const;
};

}  // namespace

// where names the component in log messages, and depth is the nesting level from which its
// children count on.
PackageBuilder::PackageBuilder(const UIPackage& package, std::string where, int depth)
    : package_(package), where_(std::move(where)), depth_(depth) {}

// Claims room for one more object in the build under way. The 20000th is accepted and the next is
// refused. A refused object is left out while the rest of the build goes on, so without the logged
// flag the error would repeat for each one.
bool PackageBuilder::TakeNode(const std::string& where) {
    BuildCount& count = Count();
    if (count.nodes >= kMaxNodes) {
        if (!count.logged) {
            count.logged = true;
            Log::Error("UI组件节点过多: " + where + " (" + std::to_string(kMaxNodes) + ")");
        }
        return false;
    }
    ++count.nodes;
    return true;
}

void PackageBuilder::Warn(std::string_view what) const {
    Log::Warning("UI包字段有误: " + where_ + ": " + std::string(what));
}

std::shared_ptr<GObject> PackageBuilder::Build(const UIPackage& package, std::string_view component,
                                               int depth) {
    std::string where = package.Name() + "/" + std::string(component);
    // A loop may also run through another package's URL or a loader's content, which
    // start their own builds at depth 0: the builds under way on the stack count too.
    static int building = 0;
    // depth grows along the children within a package, while building counts the open Build calls
    // of whatever package. The outermost call sees building at 0, so 25 calls can be open at once
    // and the next is refused.
    if (depth > kMaxDepth || building > kMaxDepth) {
        Log::Error("UI组件嵌套过深: " + where);
        return nullptr;
    }
    // Only the outermost build starts a new count; a reset in a nested one would let a package
    // grow past the limit.
    if (building == 0) {
        Count() = {};
    }
    // Lowers the count on every way out, early returns and exceptions included. It comes after the
    // reset test above, which relies on building still being 0 for the outermost call.
    struct Nesting {
        Nesting() { ++building; }
        ~Nesting() { --building; }
    } nesting;
    if (!TakeNode(where)) {
        return nullptr;
    }
    const json* def = package.Component(component);
    if (def == nullptr) {
        Log::Error("UI组件不存在: " + where);
        return nullptr;
    }
    PackageBuilder b(package, where, depth);
    auto obj = b.MakeComponent(*def);
    // Set before FillComponent, so that a name in the definition replaces the component's own. A
    // name in the parent's entry replaces both later, in BuildChild.
    obj->SetName(component);
    obj->SetResourceUrl(UIPackage::GetItemURL(package.Name(), component));
    // The cast is unchecked, so MakeComponent must go on returning nothing but GComponent and
    // classes derived from it.
    b.FillComponent(static_cast<GComponent&>(*obj), *def);
    return obj;
}

// The result is never null: an unknown type is logged and gives a plain component, the same as
// "component", "label" or no type at all.
std::shared_ptr<GObject> PackageBuilder::MakeComponent(const json& def) const {
    FieldReader r(*this, def, &PackageBuilder::Warn);
    std::string type = r.Str("type").value_or("component");
    if (type == "button") {
        return std::make_shared<GButton>();
    }
    if (type == "progressBar") {
        return std::make_shared<GProgressBar>();
    }
    if (type == "list") {
        return std::make_shared<GList>();
    }
    if (type != "component" && type != "label") {
        Warn("type");
    }
    return std::make_shared<GComponent>();
}

// Runs for package definitions and inline components alike. The order matters: ApplyGears looks up
// controllers, ApplyKind reaches into children, and the initial pages are chosen once the gears
// are in place. Adding the children first would leave their gears without the controllers they
// look up, and they would be dropped.
void PackageBuilder::FillComponent(GComponent& com, const json& def) {
    FieldReader r(*this, def, &PackageBuilder::Warn);
    ApplyCommon(com, def);
    if (auto v = r.Bool("opaque")) {
        com.SetOpaque(*v);
    }
    if (auto v = r.Bool("clip")) {
        com.SetClipping(*v);
    }
    if (const json* cs = Field(def, "controllers")) {
        if (!cs->is_array()) {
            Warn("controllers");
        } else {
            for (const auto& c : *cs) {
                FieldReader cr(*this, c, &PackageBuilder::Warn);
                std::vector<std::string> pages;
                // A page name that is not a string is kept as its JSON text, so 1 becomes the page
                // "1". Without a page array the controller is added with no pages.
                if (const json* ps = Field(c, "pages"); ps != nullptr && ps->is_array()) {
                    for (const auto& p : *ps) {
                        pages.push_back(p.is_string() ? p.get<std::string>() : p.dump());
                    }
                }
                com.AddController(cr.Str("name").value_or(""), std::move(pages));
            }
        }
    }
    if (const json* children = Field(def, "children")) {
        if (!children->is_array()) {
            Warn("children");
        } else {
            for (const auto& entry : *children) {
                if (auto child = BuildChild(entry, com)) {
                    com.AddChild(child);
                    ApplyGears(*child, entry, com);
                }
            }
        }
    }
    ApplyKind(com, def);
    AddTransitions(com, def);
    // Initial pages, then every gear and tab takes its place.
    if (const json* cs = Field(def, "controllers"); cs != nullptr && cs->is_array()) {
        // The controllers are walked a second time because in the first pass neither the children
        // nor their gears existed. A controller without "selected" keeps the page it has.
        for (const auto& c : *cs) {
            FieldReader cr(*this, c, &PackageBuilder::Warn);
            Controller* ctl = com.GetController(cr.Str("name").value_or(""));
            if (ctl != nullptr && Field(c, "selected") != nullptr) {
                ctl->SetSelectedIndex(PageOf(ctl, *Field(c, "selected")), false);
            }
        }
    }
    com.ApplyAllControllers();
    if (const json* ts = Field(def, "transitions"); ts != nullptr && ts->is_array()) {
        for (const auto& t : *ts) {
            FieldReader tr(*this, t, &PackageBuilder::Warn);
            // Playing starts after ApplyAllControllers, so a transition sets out from the objects
            // as the initial pages left them. Without autoPlayTimes the count passed is 1.
            if (tr.Bool("autoPlay").value_or(false)) {
                if (Transition* tx = com.GetTransition(tr.Str("name").value_or(""))) {
                    tx->Play(tr.Int("autoPlayTimes", kPlayTimesRange).value_or(1), 0.0f);
                }
            }
        }
    }
}

// Returns null for an entry that cannot be built; FillComponent then leaves that child out and
// goes on with the next.
std::shared_ptr<GObject> PackageBuilder::BuildChild(const json& entry, GComponent& parent) {
    (void)parent;
    if (!entry.is_object()) {
        Warn("children[]");
        return nullptr;
    }
    FieldReader r(*this, entry, &PackageBuilder::Warn);
    std::string type = r.Str("type").value_or(r.Has("src") ? "component" : "");
    std::shared_ptr<GObject> obj;
    // Only a child without src is counted here. One with src takes its node in the Build that
    // makes it and would otherwise count twice.
    if (!r.Has("src") && !TakeNode(where_)) {
        return nullptr;
    }
    if (auto src = r.Str("src")) {
        if (src->rfind("ui://", 0) == 0) {
            obj = UIPackage::CreateObjectFromURL(*src);
        } else {
            obj = Build(package_, *src, depth_ + 1);
        }
        if (obj == nullptr) {
            return nullptr;
        }
        // The source's definition has already set its own fields, so what the entry gives wins and
        // what it omits stays. Controllers, children and transitions written in such an entry are
        // not read.
        ApplyCommon(*obj, entry);
        ApplyKind(*obj, entry);
        return obj;
    }
    if (type == "image") {
        obj = std::make_shared<GImage>();
    } else if (type == "text") {
        obj = std::make_shared<GTextField>();
    } else if (type == "graph") {
        obj = std::make_shared<GGraph>();
    } else if (type == "loader") {
        obj = std::make_shared<GLoader>();
    } else if (IsComponentKind(type)) {
        // An inline component does not go through Build, so its depth is checked here. The level
        // carries over to what it holds: inside a build at depth 0 the inline component is level
        // 1, and a child with a bare src name inside it is built at depth 2.
        if (depth_ + 1 > kMaxDepth) {
            Log::Error("UI组件嵌套过深: " + where_);
            return nullptr;
        }
        obj = MakeComponent(entry);
        PackageBuilder inner(package_, where_, depth_ + 1);
        inner.FillComponent(static_cast<GComponent&>(*obj), entry);
        // FillComponent has already applied the common and kind fields of this entry, so the calls
        // at the end are skipped.
        return obj;
    } else {
        Warn("type '" + type + "'");
        return nullptr;
    }
    ApplyCommon(*obj, entry);
    ApplyKind(*obj, entry);
    return obj;
}

// Sets only the fields that are present. A child with a source passes here twice, first with its
// definition and then with its entry, so writing defaults for missing fields would undo the first
// pass.
void PackageBuilder::ApplyCommon(GObject& obj, const json& entry) const {
    FieldReader r(*this, entry, &PackageBuilder::Warn);
    if (auto v = r.Str("name")) {
        obj.SetName(*v);
    }
    if (auto v = r.Vec2("size")) {
        obj.SetSize(*v);
    }
    if (auto v = r.Vec2("xy")) {
        obj.SetPosition(*v);
    }
    if (auto v = r.Vec2("pivot")) {
        // anchor is read only along with pivot; on its own it has no effect.
        obj.SetPivot(v->x, v->y, r.Bool("anchor").value_or(false));
    }
    if (auto v = r.Vec2("scale")) {
        obj.SetScale(*v);
    }
    if (auto v = r.Num("rotation")) {
        obj.SetRotation(*v);
    }
    if (auto v = r.Num("alpha")) {
        obj.SetAlpha(*v);
    }
    if (auto v = r.Bool("visible")) {
        obj.SetVisible(*v);
    }
    if (auto v = r.Bool("touchable")) {
        obj.SetTouchable(*v);
    }
    if (auto v = r.Bool("grayed")) {
        obj.SetGrayed(*v);
    }
    if (auto v = r.Bool("enabled")) {
        obj.SetEnabled(*v);
    }
    if (auto v = r.Int("sortingOrder", kSortingOrderRange)) {
        obj.SetSortingOrder(*v);
    }
    if (auto v = r.Bool("draggable")) {
        obj.SetDraggable(*v);
    }
    if (const json* rel = Field(entry, "relations")) {
        // The names add up: ["width", "bottom"] gives RelationWidth | RelationBottom. The bits
        // start from none and not from what the object has, so an entry must repeat the
        // definition's relations to keep them in the value. An unknown name is logged and adds
        // nothing.
        uint32_t bits = RelationNone;
        if (!rel->is_array()) {
            Warn("relations");
        } else {
            for (const auto& name : *rel) {
                std::string n = name.is_string() ? name.get<std::string>() : "";
                if (n == "width") {
                    bits |= RelationWidth;
                } else if (n == "height") {
                    bits |= RelationHeight;
                } else if (n == "size") {
                    bits |= RelationSize;
                } else if (n == "right") {
                    bits |= RelationRight;
                } else if (n == "bottom") {
                    bits |= RelationBottom;
                } else if (n == "center") {
                    bits |= RelationCenter;
                } else if (n == "middle") {
                    bits |= RelationMiddle;
                } else {
                    Warn("relations '" + n + "'");
                }
            }
        }
        obj.SetRelations(bits);
    }
}

// Picks the settings by the object's real class and not by the entry's type, since an entry with
// src need not say what kind its source is. Where a word selects a mode, an unknown word takes the
// last choice without a warning: align "middle" gives Left.
void PackageBuilder::ApplyKind(GObject& obj, const json& entry) const {
    FieldReader r(*this, entry, &PackageBuilder::Warn);
    if (auto* text = dynamic_cast<GTextField*>(&obj)) {
        if (auto v = r.Int("fontSize", kFontSizeRange)) {
            text->SetFontSize(*v);
        }
        if (auto v = r.Col("color")) {
            text->SetColor(*v);
        }
        if (auto v = r.Str("align")) {
            text->SetAlign(*v == "center"  ? GTextField::Align::Center
                           : *v == "right" ? GTextField::Align::Right
                                           : GTextField::Align::Left);
        }
        if (auto v = r.Str("valign")) {
            text->SetVerticalAlign(*v == "middle"   ? GTextField::VertAlign::Middle
                                   : *v == "bottom" ? GTextField::VertAlign::Bottom
                                                    : GTextField::VertAlign::Top);
        }
        if (auto v = r.Bool("bold")) {
            text->SetBold(*v);
        }
        if (auto v = r.Int("strokeSize", kLineRange)) {
            // strokeColor counts only together with strokeSize and is opaque black when missing;
            // lineColor works the same way with lineSize.
            text->SetStroke(*v, r.Col("strokeColor").value_or(Color{0, 0, 0, 255}));
        }
        if (auto v = r.Bool("singleLine")) {
            text->SetSingleLine(*v);
        }
        if (auto v = r.Bool("shrinkToFit")) {
            text->SetShrinkToFit(*v);
        }
        if (auto v = r.Bool("hittable")) {
            text->SetHittable(*v);
        }
    }
    if (auto* image = dynamic_cast<GImage*>(&obj)) {
        if (auto v = r.Str("url")) {
            image->SetUrl(*v);
        }
        if (auto v = r.Vec4("scale9")) {
            image->SetNineSlice(*v);
        }
        if (auto v = r.Col("color")) {
            image->SetTint(*v);
        }
        if (auto v = r.Str("flip")) {
            // "x" and "y" each turn on one axis and "both" turns on the two. Another word turns
            // both off.
            image->SetFlip(*v == "x" || *v == "both", *v == "y" || *v == "both");
        }
        if (auto v = r.Num("fillAmount")) {
            image->SetFillAmount(*v);
        }
    }
    if (auto* graph = dynamic_cast<GGraph*>(&obj)) {
        if (auto v = r.Str("shape")) {
            graph->SetShape(*v == "rect"      ? GGraph::Shape::Rect
                            : *v == "ellipse" ? GGraph::Shape::Ellipse
                                              : GGraph::Shape::Empty);
        }
        if (auto v = r.Col("fill")) {
            graph->SetFillColor(*v);
        }
        if (auto v = r.Int("lineSize", kLineRange)) {
            graph->SetLine(*v, r.Col("lineColor").value_or(Color{0, 0, 0, 255}));
        }
    }
    if (auto* loader = dynamic_cast<GLoader*>(&obj)) {
        if (auto v = r.Str("fill")) {
            loader->SetFill(*v == "none"          ? GLoader::Fill::None
                            : *v == "scaleFree"   ? GLoader::Fill::ScaleFree
                            : *v == "matchWidth"  ? GLoader::Fill::ScaleMatchWidth
                            : *v == "matchHeight" ? GLoader::Fill::ScaleMatchHeight
                                                  : GLoader::Fill::Scale);
        }
        if (auto v = r.Col("color")) {
            loader->SetTint(*v);
        }
        if (auto v = r.Str("url")) {
            loader->SetUrl(*v);
        }
    }
    if (auto* button = dynamic_cast<GButton*>(&obj)) {
        if (auto v = r.Str("mode")) {
            button->SetMode(*v == "check"   ? GButton::Mode::Check
                            : *v == "radio" ? GButton::Mode::Radio
                                            : GButton::Mode::Common);
        }
        if (auto v = r.Str("title")) {
            button->SetTitle(*v);
        }
        if (auto v = r.Str("icon")) {
            button->SetIcon(*v);
        }
        if (auto v = r.Bool("selected")) {
            button->SetSelected(*v);
        }
        if (auto v = r.Str("relatedController")) {
            std::string page;
            if (const json* p = Field(entry, "relatedPage")) {
                // A page given as a number is passed on as text: 1 becomes "1".
                page = p->is_string() ? p->get<std::string>() : p->dump();
            }
            button->SetRelatedController(*v, page);
        }
    }
    if (auto* bar = dynamic_cast<GProgressBar*>(&obj)) {
        // The bar's children are there by now, because FillComponent calls ApplyKind after its
        // child loop.
        bar->CaptureBar();
        if (auto v = r.Num("min")) {
            bar->SetMin(*v);
        }
        if (auto v = r.Num("max")) {
            bar->SetMax(*v);
        }
        if (auto v = r.Num("value")) {
            bar->SetValue(*v);
        }
        if (auto v = r.Str("titleType")) {
            bar->SetTitleType(*v == "valueAndMax" ? GProgressBar::TitleType::ValueAndMax
                              : *v == "value"     ? GProgressBar::TitleType::Value
                              : *v == "max"       ? GProgressBar::TitleType::Max
                              : *v == "none"      ? GProgressBar::TitleType::None
                                                  : GProgressBar::TitleType::Percent);
        }
    }
    if (auto* list = dynamic_cast<GList*>(&obj)) {
        if (auto v = r.Str("defaultItem")) {
            // A bare name becomes a URL in the package of this entry, so it means the same item
            // even when the list itself was built from another package.
            list->SetDefaultItem(v->rfind("ui://", 0) == 0 ? *v : UIPackage::GetItemURL(package_.Name(), *v));
        }
        if (auto v = r.Str("layout")) {
            list->SetLayout(*v == "row"    ? GList::Layout::SingleRow
                            : *v == "flow" ? GList::Layout::FlowHorizontal
                                           : GList::Layout::SingleColumn);
        }
        auto line = r.Num("lineGap");
        auto column = r.Num("columnGap");
        // SetGaps takes both values, so a gap given alone is joined by the list's current value
        // for the other.
        if (line || column) {
            list->SetGaps(line.value_or(list->LineGap()), column.value_or(list->ColumnGap()));
        }
    }
    // Text and icon last: they reach into children built above.
    if (dynamic_cast<GButton*>(&obj) == nullptr) {
        // text wins when both are given; title is a fallback for components. A button has had its
        // title and icon set above, so of these fields it takes only text.
        if (auto v = r.Str("text")) {
            obj.SetText(*v);
        } else if (auto t = r.Str("title"); t && dynamic_cast<GComponent*>(&obj) != nullptr) {
            obj.SetText(*t);
        }
        if (dynamic_cast<GImage*>(&obj) == nullptr && dynamic_cast<GLoader*>(&obj) == nullptr) {
            if (auto v = r.Str("icon")) {
                obj.SetIcon(*v);
            }
        }
    } else if (auto v = r.Str("text")) {
        obj.SetText(*v);
    }
}

// Ties obj to controllers of parent, which must have been added before this runs. A gear whose
// controller is unknown is logged and dropped, and the others go on.
void PackageBuilder::ApplyGears(GObject& obj, const json& entry, GComponent& parent) const {
    const json* gears = Field(entry, "gears");
    if (gears == nullptr) {
        return;
    }
    if (!gears->is_array()) {
        Warn("gears");
        return;
    }
    for (const auto& g : *gears) {
        FieldReader r(*this, g, &PackageBuilder::Warn);
        Gear gear;
        gear.controller = r.Str("controller").value_or("");
        const Controller* c = parent.GetController(gear.controller);
        if (c == nullptr) {
            Warn("gears: controller '" + gear.controller + "'");
            continue;
        }
        std::string type = r.Str("type").value_or("display");
        if (type == "display") {
            gear.type = Gear::Type::Display;
            // Pages are stored as indexes, and a name that matches nothing is stored as -1.
            // Without a page array the gear is still added, with an empty list, after the warning.
            if (const json* pages = Field(g, "pages"); pages != nullptr && pages->is_array()) {
                for (const auto& p : *pages) {
                    gear.pages.push_back(PageOf(c, p));
                }
            } else {
                Warn("gears: pages");
            }
            obj.AddGear(std::move(gear));
            continue;
        }
        if (type == "xy") {
            gear.type = Gear::Type::XY;
        } else if (type == "look") {
            gear.type = Gear::Type::Look;
        } else if (type == "text") {
            gear.type = Gear::Type::Text;
        } else if (type == "icon") {
            gear.type = Gear::Type::Icon;
        } else {
            Warn("gears: type '" + type + "'");
            continue;
        }
        const json* values = Field(g, "values");
        if (values == nullptr || !values->is_object()) {
            Warn("gears: values");
            continue;
        }
        for (auto it = values->begin(); it != values->end(); ++it) {
            // Object keys are strings, so an index is written "0" and goes through the name lookup
            // first. Two keys may mean one page, and then the later one is kept: with a first page
            // named "up", the keys "0" and "up" both give page 0, and "up" wins because the JSON
            // library walks its keys in sorted order.
            int page = PageOf(c, json(it.key()));
            if (page < 0) {
                Warn("gears: page '" + it.key() + "'");
                continue;
            }
            Gear::Value v;
            const json& val = it.value();
            switch (gear.type) {
                case Gear::Type::XY:
                    if (val.is_array() && val.size() == 2 && ClampedNumber(val[0]) && ClampedNumber(val[1])) {
                        v.xy = {*ClampedNumber(val[0]), *ClampedNumber(val[1])};
                    } else {
                        Warn("gears: xy value");
                        // Inside the switch, continue belongs to the for loop, so it skips this
                        // page's value only and the gear keeps the others.
                        continue;
                    }
                    break;
                case Gear::Type::Look: {
                    FieldReader vr(*this, val, &PackageBuilder::Warn);
                    v.alpha = vr.Num("alpha").value_or(1.0f);
                    v.grayed = vr.Bool("grayed").value_or(false);
                    break;
                }
                case Gear::Type::Text:
                case Gear::Type::Icon:
                    if (!val.is_string()) {
                        Warn("gears: text value");
                        continue;
                    }
                    v.text = val.get<std::string>();
                    break;
                // Display gears took the continue further up, so this case only completes the
                // switch.
                case Gear::Type::Display:
                    break;
            }
            gear.values[page] = v;
        }
        obj.AddGear(std::move(gear));
    }
}

// A transition without an item array is still added, empty, and can be found by its name. A bad
// item is skipped alone, and the items around it stay.
void PackageBuilder::AddTransitions(GComponent& com, const json& def) const {
    const json* ts = Field(def, "transitions");
    if (ts == nullptr) {
        return;
    }
    if (!ts->is_array()) {
        Warn("transitions");
        return;
    }
    for (const auto& t : *ts) {
        FieldReader tr(*this, t, &PackageBuilder::Warn);
        Transition& tx = com.AddTransition(tr.Str("name").value_or(""));
        const json* items = Field(t, "items");
        if (items == nullptr || !items->is_array()) {
            continue;
        }
        for (const auto& i : *items) {
            FieldReader r(*this, i, &PackageBuilder::Warn);
            TransitionItem item;
            item.time = r.Num("time").value_or(0.0f);
            item.target = r.Str("target").value_or("");
            std::string type = r.Str("type").value_or("");
            // True for the types whose values are pairs; the read lambda uses it to choose between
            // Vec2 and Num.
            bool two = false;
            if (type == "xy") {
                item.type = TransitionItem::Type::XY;
                two = true;
            } else if (type == "scale") {
                item.type = TransitionItem::Type::Scale;
                two = true;
            } else if (type == "size") {
                item.type = TransitionItem::Type::Size;
                two = true;
            } else if (type == "alpha") {
                item.type = TransitionItem::Type::Alpha;
            } else if (type == "rotation") {
                item.type = TransitionItem::Type::Rotation;
            } else if (type == "visible") {
                item.type = TransitionItem::Type::Visible;
                // The flag travels as a number in to.x, 1 for shown and 0 for hidden. Visible and
                // page items are added at once because they have no use for the numeric reader
                // below.
                item.to.x = r.Bool("value").value_or(true) ? 1.0f : 0.0f;
                tx.AddItem(std::move(item));
                continue;
            } else if (type == "page") {
                item.type = TransitionItem::Type::Page;
                item.controller = r.Str("controller").value_or("");
                if (const json* p = Field(i, "page")) {
                    if (p->is_string()) {
                        item.page = p->get<std::string>();
                    } else if (p->is_number_integer()) {
                        // Without a controller PageOf only brings the number into -1 to 10000. A
                        // page name is kept as text, since no controller is looked up here.
                        item.pageIndex = PageOf(nullptr, *p);
                    } else {
                        Warn("transitions: page");
                    }
                }
                tx.AddItem(std::move(item));
                continue;
            } else {
                Warn("transitions: type '" + type + "'");
                continue;
            }
            // Packs one or two numbers into the front of a vec4 and fills the rest with zeros: xy
            // [3, 4] gives (3, 4, 0, 0) and alpha 0.5 gives (0.5, 0, 0, 0). A missing or wrong
            // field gives nothing.
            auto read = [&](const FieldReader& from, const char* key) -> std::optional<glm::vec4> {
                if (two) {
                    auto v = from.Vec2(key);
                    return v ? std::optional<glm::vec4>(glm::vec4(*v, 0.0f, 0.0f)) : std::nullopt;
                }
                auto v = from.Num(key);
                return v ? std::optional<glm::vec4>(glm::vec4(*v, 0.0f, 0.0f, 0.0f)) : std::nullopt;
            };
            if (const json* tween = Field(i, "tween")) {
                FieldReader w(*this, *tween, &PackageBuilder::Warn);
                auto from = read(w, "from");
                auto to = read(w, "to");
                // A tween needs both ends, so with either one missing the whole item is dropped.
                // The readers are silent about a missing field, which is why it is logged here. A
                // missing duration just becomes 0.
                if (!from || !to) {
                    Warn("transitions: tween from/to");
                    continue;
                }
                item.tween = true;
                item.duration = w.Num("duration").value_or(0.0f);
                item.from = *from;
                item.to = *to;
                if (auto ease = w.Str("ease")) {
                    auto e = Easing::Parse(*ease);
                    if (!e) {
                        Warn("transitions: ease '" + *ease + "'");
                    }
                    // An unknown ease is logged and becomes QuadOut. Without an ease field this
                    // line is not reached and item.ease keeps its own default.
                    item.ease = e.value_or(EaseType::QuadOut);
                }
            } else {
                auto to = read(r, "value");
                if (!to) {
                    Warn("transitions: value");
                    continue;
                }
                item.to = *to;
            }
            tx.AddItem(std::move(item));
        }
    }
}

}  // namespace engine::ui
