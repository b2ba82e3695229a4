/*
 * Checks the conversion of font records (a face name, a point size and bold and italic flags) to
 * wxFont and back, and the repair of records that name no usable face. The tests need the
 * Liberation fonts and use wxFontEnumerator to tell which faces are installed. The fallback
 * expectations branch on whether the system GUI font's own face is installed; when it is not,
 * Times New Roman at size 12 is expected.
 */
#include <gtest/gtest.h>

#include <wx/fontenum.h>
#include <wx/settings.h>

#include "foundation/foundation_wx/font_conversion.h"

namespace {

// A face the last test first asserts is not installed.
const char* const not_installed = "No Such Face Trevalo";

std::string face_of(const wxFont& font) { return font.GetFaceName().utf8_string(); }

}  // namespace

TEST(FontConversion, RecordToFontAndBackIsUnchanged)
{
    // Every record below names a Liberation face, so the test stops at once without them.
    ASSERT_TRUE(wxFontEnumerator::IsValidFacename(wxT("Liberation Sans"))) << "fonts-liberation is needed";
    const t_font_info records[] = {
        t_font_info("Liberation Sans", 10, 0, 1),
        t_font_info("Liberation Serif", 14, 1, 0),
        t_font_info("Liberation Mono", 8, 1, 1),
        t_font_info("Liberation Sans", 12, 0, 0),
    };
    for (const t_font_info& record : records) {
        wxFont font;
        font_info_to_wx_font(font, record);
        ASSERT_TRUE(font.IsOk());
        EXPECT_EQ(face_of(font), record.name);
        EXPECT_EQ(font.GetPointSize(), record.size);
        EXPECT_EQ(font.GetWeight(), record.bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
        EXPECT_EQ(font.GetStyle(), record.italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
        EXPECT_FALSE(font.GetUnderlined());

        // It starts from other values, so equality proves every field is written back.
        t_font_info back("Something Else", 99, 1, 1);
        wx_font_to_font_info(font, back);
        EXPECT_TRUE(back == record) << back.name << " " << back.size;
    }
}

TEST(FontConversion, ScaledConversionTruncatesTheSize)
{
    t_font_info record("Liberation Sans", 10, 0, 1);
    wxFont font;
    font_info_to_wx_font_scaled(font, record, 2.55);
    // 10 times 2.55 is 25.5, truncated to 25 rather than rounded to 26.
    EXPECT_EQ(font.GetPointSize(), 25);
    EXPECT_EQ(face_of(font), "Liberation Sans");
    EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_BOLD);
    // Sizes that no font can have are kept inside what the toolkit accepts.
    font_info_to_wx_font_scaled(font, record, 0.01);
    // 10 times 0.01 is 0.1, raised to the floor of 1; 1e300 is capped at font_point_size_limit.
    EXPECT_EQ(font.GetPointSize(), 1);
    font_info_to_wx_font_scaled(font, record, 1e300);
    EXPECT_EQ(font.GetPointSize(), font_point_size_limit);
    t_font_info zero("Liberation Sans", 0, 0, 0);
    font_info_to_wx_font(font, zero);
    EXPECT_TRUE(font.IsOk());
    // A zero size is raised to 1 and still gives a valid font.
    EXPECT_EQ(font.GetPointSize(), 1);
}

TEST(FontConversion, InvalidFontLeavesTheRecord)
{
    t_font_info record("Liberation Sans", 10, 0, 1);
    // A default wxFont is not valid, so the record keeps its values.
    wx_font_to_font_info(wxFont(), record);
    EXPECT_TRUE(record == t_font_info("Liberation Sans", 10, 0, 1));
}

TEST(FontConversion, UsableFaceStaysUnchanged)
{
    t_font_info record("Liberation Serif", 11, 1, 1);
    EXPECT_TRUE(font_info_is_usable(record));
    validate_font_info(record);
    EXPECT_TRUE(record == t_font_info("Liberation Serif", 11, 1, 1));
}

TEST(FontConversion, EmptyFaceTakesTheDefaultGuiFont)
{
    wxFont system_font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    ASSERT_TRUE(system_font.IsOk());
    t_font_info record("", 30, 1, 1);
    validate_font_info(record);
    // Only the empty name is replaced; when the system face is installed, its name and size are
    // taken and bold and italic survive.
    if (wxFontEnumerator::IsValidFacename(system_font.GetFaceName())) {
        EXPECT_EQ(std::string(record.name), face_of(system_font));
        EXPECT_EQ(record.size, system_font.GetPointSize());
        EXPECT_EQ(record.bold, 1);  // kept
        EXPECT_EQ(record.italic, 1);
    } else {
        EXPECT_STREQ(record.name, "Times New Roman");
        EXPECT_EQ(record.size, 12);
    }
}

TEST(FontConversion, FaceThatIsNotInstalledFallsBack)
{
    // The toolkit builds a font for any face name; the repair must not trust it.
    ASSERT_FALSE(wxFontEnumerator::IsValidFacename(wxString::FromUTF8(not_installed)));
    t_font_info record(not_installed, 30, 1, 1);
    EXPECT_FALSE(font_info_is_usable(record));
    validate_font_info(record);
    EXPECT_STRNE(record.name, not_installed);
    // Unlike the empty face, an uninstalled face also loses bold and italic.
    EXPECT_EQ(record.bold, 0);  // cleared
    EXPECT_EQ(record.italic, 0);
    wxFont system_font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    if (wxFontEnumerator::IsValidFacename(system_font.GetFaceName())) {
        EXPECT_EQ(std::string(record.name), face_of(system_font));
        EXPECT_EQ(record.size, system_font.GetPointSize());
        EXPECT_TRUE(font_info_is_usable(record));
    } else {
        EXPECT_STREQ(record.name, "Times New Roman");
        EXPECT_EQ(record.size, 12);
    }
}
