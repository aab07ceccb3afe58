/*
 * Checks that the template the app creates is an unmodified CHarmakTemplate with its default name,
 * owned and deleted by the caller.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TestApp.h"
#include "templates/products/harmak/HarmakTemplate.h"

TEST(HarmakFactories, CreateTemplateMakesANewHarmakTemplate) {
    std::unique_ptr<CEditorTemplate> t(wxGetApp().CreateTemplate());
    ASSERT_NE(dynamic_cast<CHarmakTemplate*>(t.get()), nullptr);
    EXPECT_EQ(t->GetSysExSize(), 8208);
    EXPECT_TRUE(t->IsUnmodified());
    EXPECT_EQ(t->GetName(), "Unknown - Untitled");
}
