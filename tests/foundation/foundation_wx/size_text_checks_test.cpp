/*
 * Checks the size text validators, which parse a decimal or a mixed fraction and return 0 when
 * accepted, 1 for text that does not parse and 2 for a value out of range. On acceptance they
 * write the normalised text to output. The fixture installs a reporter that records messages in
 * g_messages and restores the previous reporter after each test, so only the _with_message
 * variants are expected to add messages. The setting argument picks the fraction step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/foundation_wx/size_text_checks.h"

namespace {

// Cleared in SetUp and filled by capture.
std::vector<std::string> g_messages;

void capture(const wxString& message) { g_messages.push_back(message.utf8_string()); }

// Captures the messages of the checks for the life of a test.
class SizeTextChecks : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_messages.clear();
        // The replaced reporter is kept so TearDown can reinstall it for the tests that follow.
        previous = set_size_text_reporter(capture);
    }
    void TearDown() override { set_size_text_reporter(previous); }

    t_size_text_reporter previous = nullptr;
};

using t_check = int (*)(const wxString&, int, t_mixed_number&, wxString&);

struct t_case {
    const char* text;
    int result;
    const char* output;  // the rewritten text when accepted
};

void run_cases(t_check check, int setting, const std::vector<t_case>& cases)
{
    for (const t_case& c : cases) {
        t_mixed_number number;
        wxString output = wxT("unchanged");
        // Output starts as "unchanged", so an accepted case proves the check rewrote it; rejected
        // cases leave output unchecked.
        int result = check(wxString::FromUTF8(c.text), setting, number, output);
        EXPECT_EQ(result, c.result) << "\"" << c.text << "\"";
        if (c.result == 0) {
            EXPECT_EQ(output.utf8_string(), c.output) << "\"" << c.text << "\"";
        }
    }
}

}  // namespace

TEST_F(SizeTextChecks, PositiveCheck)
{
    // 0.0000005 is refused as not positive while 0.00001 passes; 12.50 drops its trailing zero and
    // 2 6/8 reduces to 2 3/4.
    run_cases(validate_positive_size_text, 3,
              {{"0", 2, ""}, {"-1", 2, ""}, {"0.0000005", 2, ""}, {"", 2, ""}, {"0.00001", 0, "0.00001"},
               {"12a", 1, ""}, {"5/0", 1, ""}, {"12.50", 0, "12.5"}, {"2 6/8", 0, "2 3/4"}, {"7", 0, "7"}});
    EXPECT_TRUE(g_messages.empty());  // the plain checks never report
}

TEST_F(SizeTextChecks, NonNegativeCheck)
{
    // Empty text counts as 0 here, and -0.0000005 is accepted and written as -0.
    run_cases(validate_non_negative_size_text, 3,
              {{"0", 0, "0"}, {"", 0, "0"}, {"-0.0000005", 0, "-0"}, {"-1", 2, ""}, {"abc", 1, ""},
               {"0 3/8", 0, "0 3/8"}});
    EXPECT_TRUE(g_messages.empty());
}

TEST_F(SizeTextChecks, FractionStepFollowsTheSetting)
{
    // Setting n gives steps of 1/2^(n+1), and every case here rounds up: 1/64 becomes 1/32 at
    // setting 4, 1/2 at setting 0, and 1/3 becomes 3/8 = 0.375 at setting 2.
    run_cases(validate_positive_size_text, 4, {{"1 1/64", 0, "1 1/32"}, {"2 6/8", 0, "2 3/4"}});
    run_cases(validate_positive_size_text, 0, {{"1 1/64", 0, "1 1/2"}, {"3 1/4", 0, "3 1/2"}});
    run_cases(validate_positive_size_text, 2, {{"3 1/3", 0, "3 3/8"}, {"12.3", 0, "12.3"}});
    // An index outside 0..4 is never used as a shift: it counts as sixteenths.
    run_cases(validate_positive_size_text, 40, {{"1 1/64", 0, "1 1/16"}});
    run_cases(validate_positive_size_text, -1, {{"1 1/64", 0, "1 1/16"}});
}

TEST_F(SizeTextChecks, MessagesOfTheReportingVariants)
{
    t_mixed_number number;
    wxString output;
    // Each call starts from a fresh number; each rejection reports "Invalid number: " followed by
    // the text, and the two accepted calls add nothing.
    EXPECT_EQ(validate_positive_size_text_with_message(wxT("12a"), 3, number, output), 1);
    number = t_mixed_number();
    EXPECT_EQ(validate_positive_size_text_with_message(wxT("5/0"), 3, number, output), 1);
    number = t_mixed_number();
    EXPECT_EQ(validate_positive_size_text_with_message(wxT("0"), 3, number, output), 2);
    number = t_mixed_number();
    EXPECT_EQ(validate_non_negative_size_text_with_message(wxT("-2"), 3, number, output), 2);
    number = t_mixed_number();
    EXPECT_EQ(validate_non_negative_size_text_with_message(wxT("-0.0000005"), 3, number, output), 0);
    number = t_mixed_number();
    EXPECT_EQ(validate_positive_size_text_with_message(wxT("4 1/2"), 3, number, output), 0);
    EXPECT_EQ(output, wxT("4 1/2"));
    EXPECT_EQ(g_messages, (std::vector<std::string>{"Invalid number: 12a", "Invalid number: 5/0",
                                                    "Invalid number: 0", "Invalid number: -2"}));
}

TEST_F(SizeTextChecks, ReporterCanBeReplacedAndRestored)
{
    // The setter returns the reporter it replaces; installing nullptr leaves
    // show_size_text_message_box in place, and the next call returns it.
    EXPECT_EQ(set_size_text_reporter(nullptr), capture);
    EXPECT_EQ(set_size_text_reporter(capture), show_size_text_message_box);
}
