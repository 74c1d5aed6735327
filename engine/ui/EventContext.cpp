#include "engine/ui/EventContext.h"

namespace engine::ui {

size_t EventContext::ChainLengthTo(const GObject* receiver) const {
    for (size_t i = 0; i < chain.size(); ++i) {
        if (chain[i].get() == receiver) {
            return i + 1;
        }
    }
    return 0;
}

}  // namespace engine::ui
