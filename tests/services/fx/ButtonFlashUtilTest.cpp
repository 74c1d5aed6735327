/*
 * Checks that the sweep is put on an image only once the host has reported version 24 or later,
 * and that the image is left alone otherwise.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/GImage.h"
#include "services/fx/ButtonFlashUtil.h"
#include "services/host/SDKUtils.h"
#include "support/Harness.h"

namespace {

using services::ButtonFlashUtil;

class FxButtonFlashUtil : public ::testing::Test {
protected:
    // Sends the version as the host would and lets one frame pass before the test asks for a
    // flash.
    void HostReports(const std::string& version) {
        h_.HostCall("ResultOsVersion", version);
        h_.Step();
    }

    test::Harness h_;
    std::shared_ptr<engine::ui::GImage> image_ = std::make_shared<engine::ui::GImage>();
};

TEST_F(FxButtonFlashUtil, BeforeTheHostReportsItsVersionTheImageKeepsItsLook) {
    ASSERT_NE(services::SDKUtils::inst(), nullptr);
    // Until a report comes the number is -1, which falls below 24 like any old version.
    EXPECT_EQ(services::SDKUtils::inst()->VersionNum, -1);
    EXPECT_FALSE(ButtonFlashUtil::ApplyFlash(image_.get(), 135, 0.05f, 3.3f, 3));
    EXPECT_EQ(image_->Flash(), nullptr);
}

TEST_F(FxButtonFlashUtil, OnlyVersion24AndLaterGetTheSweep) {
    HostReports("23");
    EXPECT_FALSE(ButtonFlashUtil::ApplyFlash(image_.get(), 135, 0.05f, 3.3f, 3));
    EXPECT_EQ(image_->Flash(), nullptr);

    HostReports("24");
    // The fractions are there to show that angle and interval are cut, not rounded: 135.8 gives
    // 135 and 3.9 gives 3.
    ASSERT_TRUE(ButtonFlashUtil::ApplyFlash(image_.get(), 135.8f, 0.05f, 3.3f, 3.9f));
    const engine::ui::FlashParams* flash = image_->Flash();
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->flashColor, glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(flash->mainColor, glm::vec4(1, 1, 1, 0));
    EXPECT_FLOAT_EQ(flash->angle, 135.0f) << "whole degrees";
    EXPECT_FLOAT_EQ(flash->width, 0.05f);
    EXPECT_FLOAT_EQ(flash->loopTime, 3.3f);
    EXPECT_FLOAT_EQ(flash->interval, 3.0f) << "whole seconds";
    // Version 24 is still in force, so the refusal comes from the null image alone.
    EXPECT_FALSE(ButtonFlashUtil::ApplyFlash(nullptr, 135, 0.05f, 3.3f, 3));
}

}  // namespace
