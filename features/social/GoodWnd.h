#pragma once

#include <string>

#include "core/ui/BaseWindow.h"

namespace features {

// Five stars: four or five send the player to the store page; fewer only close.
class GoodWnd : public core::BaseWindow {
public:
    static constexpr int kStars = 5;

    std::string PackageName() const override { return "Brella"; }
    std::string ComponentName() const override { return "GoodWnd"; }
    void OnLanguageChanged() override;

protected:
    void OnOpen() override;

private:
    void OnStar(int stars);
};

}  // namespace features
