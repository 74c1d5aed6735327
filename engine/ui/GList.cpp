/*
 * Keeps a list's child count equal to the requested item count, drawing items from a pool keyed by
 * URL and putting surplus ones back. SetNumItems adjusts the children, then RefreshItems has the
 * renderer fill them in and LayoutItems places them. Child, size, layout and gap changes also end
 * in LayoutItems, which measures contentSize_ and passes the scroll through ScrollTo to keep it in
 * range. Touch events move that same scroll, and a click is passed on as ClickItem for the item
 * under it.
 */
#include "engine/ui/GList.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/ui/UIPackage.h"

namespace engine::ui {

GList::GList() {
    SetClipping(true);
    SetOpaque(true);
}

void GList::SetNumItems(int count) {
    count = std::max(count, 0);
    while (NumChildren() > count) {
        RemoveChildToPoolAt(NumChildren() - 1);
    }
    while (NumChildren() < count) {
        // Without the break a default item that cannot be created would loop forever, since the
        // count never grows. Items already made are still rendered below.
        if (AddItemFromPool() == nullptr) {
            Log::Error("列表项无法创建: " + defaultItem_);
            break;
        }
    }
    RefreshItems();
}

void GList::RefreshItems() {
    if (renderer_) {
        // By index over the count at the start: a renderer may not add items.
        int n = NumChildren();
        // The second test covers a renderer that removes items, which would leave i past the end.
        for (int i = 0; i < n && i < NumChildren(); ++i) {
            auto item = GetChildAt(i);
            renderer_(i, *item);
        }
    }
    // Comes after the renderer because it may have changed an item's size or visibility.
    LayoutItems();
}

std::shared_ptr<GObject> GList::GetFromPool(std::string_view url) {
    std::string key(url.empty() ? std::string_view(defaultItem_) : url);
    auto it = pool_.find(key);
    if (it != pool_.end() && !it->second.empty()) {
        // The last item returned comes out first, in the state it was left in: nothing is reset
        // here, so the renderer must set whatever differs between items.
        auto item = it->second.back();
        it->second.pop_back();
        return item;
    }
    auto item = UIPackage::CreateObjectFromURL(key);
    return item;
}

void GList::ReturnToPool(std::shared_ptr<GObject> item) {
    if (item == nullptr || item->IsDisposed()) {
        return;
    }
    item->RemoveFromParent();
    std::string key = item->ResourceUrl().empty() ? defaultItem_ : item->ResourceUrl();
    pool_[key].push_back(std::move(item));
}

std::shared_ptr<GObject> GList::AddItemFromPool(std::string_view url) {
    auto item = GetFromPool(url);
    if (item == nullptr) {
        return nullptr;
    }
    return AddChild(item);
}

void GList::RemoveChildToPoolAt(int index) {
    auto item = RemoveChildAt(index);
    ReturnToPool(std::move(item));
}

void GList::RemoveChildrenToPool() {
    while (NumChildren() > 0) {
        RemoveChildToPoolAt(NumChildren() - 1);
    }
}

void GList::SetLayout(Layout layout) {
    layout_ = layout;
    LayoutItems();
}

void GList::SetGaps(float lineGap, float columnGap) {
    lineGap_ = lineGap;
    columnGap_ = columnGap;
    LayoutItems();
}

void GList::LayoutItems() {
    // A call arriving during a running pass returns at once, so positions and extent come from a
    // single walk.
    if (layingOut_) {
        return;
    }
    layingOut_ = true;
    glm::vec2 at{0.0f};
    float lineHeight = 0.0f;
    glm::vec2 extent{0.0f};
    for (int i = 0; i < NumChildren(); ++i) {
        auto item = GetChildAt(i);
        // A hidden item takes neither space nor a gap.
        if (!item->InternalVisible()) {
            continue;
        }
        glm::vec2 size = item->Size();
        switch (layout_) {
            case Layout::SingleColumn:
                item->SetPosition(0.0f, at.y);
                at.y += size.y + lineGap_;
                // The gap after the last item is not content: two items 30 high with a gap of 5
                // sit at 0 and 35, and the extent is 65, not 70.
                extent = {std::max(extent.x, size.x), at.y - lineGap_};
                break;
            case Layout::SingleRow:
                item->SetPosition(at.x, 0.0f);
                at.x += size.x + columnGap_;
                extent = {at.x - columnGap_, std::max(extent.y, size.y)};
                break;
            case Layout::FlowHorizontal:
                // The at.x test keeps an item wider than the list on its own row instead of
                // wrapping again. With width 100, items 40 wide and a gap of 10, items go to x 0
                // and 50; the third would end at 140, so it starts a row.
                if (at.x > 0.0f && at.x + size.x > Width()) {
                    at.x = 0.0f;
                    at.y += lineHeight + lineGap_;
                    lineHeight = 0.0f;
                }
                item->SetPosition(at);
                lineHeight = std::max(lineHeight, size.y);
                at.x += size.x + columnGap_;
                extent = {std::max(extent.x, at.x - columnGap_), at.y + lineHeight};
                break;
        }
    }
    contentSize_ = extent;
    layingOut_ = false;
    // Content or list may have shrunk, so the old scroll is clamped again.
    ScrollTo(ScrollPosition());
}

void GList::ScrollTo(glm::vec2 scroll) {
    // Content 65 high in a list 50 high scrolls from 0 to 15; content that fits gives a limit of 0
    // and cannot scroll.
    glm::vec2 limit = glm::max(contentSize_ - Size(), glm::vec2(0.0f));
    SetScrollPosition(glm::clamp(scroll, glm::vec2(0.0f), limit));
}

void GList::OnChildrenChanged() {
    LayoutItems();
}

void GList::OnSizeChanged(glm::vec2 oldSize) {
    GComponent::OnSizeChanged(oldSize);
    LayoutItems();
}

void GList::OnEvent(EventContext& context) {
    if (context.sender != this) {
        return;
    }
    switch (context.type) {
        case EventType::TouchBegin:
            dragStart_ = context.position;
            scrollStart_ = ScrollPosition();
            break;
        case EventType::TouchMove: {
            glm::vec2 d = context.position - dragStart_;
            // Measured from where the drag began, not from the last move, so clamping at an end
            // adds no drift. A finger 12 up gives d.y of -12 and scrolls 12 further down.
            glm::vec2 scroll = scrollStart_;
            if (layout_ == Layout::SingleRow) {
                scroll.x -= d.x;
            } else {
                scroll.y -= d.y;
            }
            ScrollTo(scroll);
            break;
        }
        case EventType::Click: {
            // The item is the list's child on the way from the hit object up to us.
            for (const auto& obj : context.chain) {
                if (obj->Parent() == this) {
                    // A separate context whose chain holds only the list, so the click's own chain
                    // and data stay as they were for later listeners.
                    EventContext item;
                    item.initiator = obj.get();
                    item.data = obj.get();
                    item.position = context.position;
                    item.screenPosition = context.screenPosition;
                    item.chain.push_back(shared_from_this());
                    DispatchEvent(EventType::ClickItem, item);
                    context.type = EventType::Click;
                    context.sender = this;
                    break;
                }
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace engine::ui
