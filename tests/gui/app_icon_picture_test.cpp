/*
 * Checks that the application icon is 32 by 32 and that its picture is transparent in the corner
 * at (0, 0) but not at the centre.
 */
#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/image.h>

#include "gui/app_icon_picture.h"

TEST(AppIconPicture, IsA32By32PictureWithATransparentGround)
{
    wxIcon icon = make_app_icon();
    ASSERT_TRUE(icon.IsOk());
    EXPECT_EQ(icon.GetWidth(), 32);
    EXPECT_EQ(icon.GetHeight(), 32);
    wxImage picture = wxBitmap(app_icon_picture).ConvertToImage();
    ASSERT_TRUE(picture.IsOk());
    // Transparency can come from either a mask or an alpha channel, so either one is accepted.
    ASSERT_TRUE(picture.HasMask() || picture.HasAlpha());
    EXPECT_TRUE(picture.IsTransparent(0, 0));
    EXPECT_FALSE(picture.IsTransparent(16, 16));
}
