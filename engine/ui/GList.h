#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/GComponent.h"

namespace engine::ui {

// A list of items made from one package component (the default item). Setting the
// item count adds or removes items (reusing them through the list's pool) and calls
// the item renderer for every item, index first to last. Items are laid out as a
// column, a row or a wrapping flow; the list clips and scrolls its items with the
// finger, and a click on an item runs OnClickItem with the item as data.
class GList : public GComponent {
public:
    enum class Layout { SingleColumn, SingleRow, FlowHorizontal };
    using ItemRenderer = std::function<void(int index, GObject& item)>;

    GList();

    const std::string& DefaultItem() const { return defaultItem_; }
    void SetDefaultItem(std::string_view url) { defaultItem_.assign(url); }
    void SetItemRenderer(ItemRenderer renderer) { renderer_ = std::move(renderer); }

    int NumItems() const { return NumChildren(); }
    void SetNumItems(int count);
    // Calls the item renderer again for every item.
    void RefreshItems();
    // Virtual lists draw only what shows; here every item exists, so this only marks it.
    void SetVirtual() { virtual_ = true; }
    bool IsVirtual() const { return virtual_; }
    // Item indices equal child indices: every item exists.
    int ChildIndexToItemIndex(int index) const { return index; }
    int ItemIndexToChildIndex(int index) const { return index; }

    std::shared_ptr<GObject> GetFromPool(std::string_view url = {});
    void ReturnToPool(std::shared_ptr<GObject> item);
    std::shared_ptr<GObject> AddItemFromPool(std::string_view url = {});
    void RemoveChildToPoolAt(int index);
    void RemoveChildrenToPool();

    Layout ListLayout() const { return layout_; }
    void SetLayout(Layout layout);
    float LineGap() const { return lineGap_; }
    float ColumnGap() const { return columnGap_; }
    void SetGaps(float lineGap, float columnGap);
    // Places the items; runs by itself when items come or go and when the list resizes.
    void LayoutItems();
    glm::vec2 ContentSize() const { return contentSize_; }
    // Clamped to the content.
    void ScrollTo(glm::vec2 scroll);

    EventListener& OnClickItem() { return On(EventType::ClickItem); }

protected:
    void OnEvent(EventContext& context) override;
    void OnChildrenChanged() override;
    void OnSizeChanged(glm::vec2 oldSize) override;

private:
    std::string defaultItem_;
    ItemRenderer renderer_;
    bool virtual_ = false;
    Layout layout_ = Layout::SingleColumn;
    float lineGap_ = 0.0f;
    float columnGap_ = 0.0f;
    glm::vec2 contentSize_{0.0f};
    std::map<std::string, std::vector<std::shared_ptr<GObject>>, std::less<>> pool_;
    bool layingOut_ = false;
    glm::vec2 dragStart_{0.0f};
    glm::vec2 scrollStart_{0.0f};
};

}  // namespace engine::ui
