// project_run --statistics-csv: the statistics CSV of a real run, every
// section on, checked against the run's own statistics.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/project_run/project_run_tool.h"
#include "data/project_file.h"
#include "data/project_info.h"
#include "project/cutting_project.h"
#include "support/test_files.h"

namespace {

// The lines of a text, without their line feeds.
std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // Only text ended by a line feed becomes a line: "a\nb" gives just "a", so a last line without
    // a line feed is dropped.
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

TEST(ProjectRunStatistics, SampleProjectWritesEverySection)
{
    const std::string in_path = temp_path("statistics_in.xml");
    const std::string csv_path = temp_path("statistics_out.csv");
    {
        t_cutting_project project;
        // The sample project is saved and then run with only the statistics CSV asked for.
        project.make_sample_data();
        t_project_info info;
        ASSERT_TRUE(save_project_file(in_path.c_str(), project.parts, project.stock, project.technical_parameters,
                                      nullptr, nullptr, nullptr, &info, nullptr, nullptr, nullptr));
    }
    const char* arguments[] = {"project_run", "--project", in_path.c_str(), "--statistics-csv", csv_path.c_str()};
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    ASSERT_EQ(run_project_tool(5, arguments, out, err), 0);
    std::fclose(out);
    std::fclose(err);

    const std::string bytes = file_bytes(csv_path);
    // The file must start with these three bytes, which are cut off before the text is split into
    // lines.
    ASSERT_EQ(bytes.compare(0, 3, "\xEF\xBB\xBF"), 0);
    const std::vector<std::string> lines = lines_of(bytes.substr(3));
    const std::vector<std::string> headers = {
        "#;Length;Width;Quantity;Texture;Label;Customer;Color;", "#;Length;Width;Quantity;Texture;Label;Price;Priority;",
        "#;Length;Width;Quantity;Label;Cuts;", "#;Length;Width;Quantity;", "#;Length;Width;Quantity;", "#;Value;"};
    // The headers must appear in this order, with any lines between them. found moves on only at
    // the next expected header, so the two identical "#;Length;Width;Quantity;" headers need two
    // separate lines.
    size_t found = 0;
    for (const std::string& line : lines)
        if (found < headers.size() && line == headers[found])
            ++found;
    EXPECT_EQ(found, headers.size()) << bytes;
    ASSERT_GE(lines.size(), 9u);
    // The file ends in a block of nine lines, from the total used area to the running time, with
    // the sample's 17 units on the next to last.
    EXPECT_EQ(lines[lines.size() - 9].rfind("Total used area;", 0), 0u) << bytes;
    EXPECT_EQ(lines.back().rfind("Running time;", 0), 0u);
    EXPECT_EQ(lines[lines.size() - 2], "Number of utilized parts;17;");
    std::remove(in_path.c_str());
    std::remove(csv_path.c_str());

    // A file that cannot be written: answer 1 and a message.
    const char* refused[] = {"project_run", "--project", in_path.c_str(), "--statistics-csv", "/dev/full"};
    {
        // The input was removed above, so it is saved again before the second run.
        t_cutting_project project;
        project.make_sample_data();
        t_project_info info;
        ASSERT_TRUE(save_project_file(in_path.c_str(), project.parts, project.stock, project.technical_parameters,
                                      nullptr, nullptr, nullptr, &info, nullptr, nullptr, nullptr));
    }
    out = std::tmpfile();
    err = std::tmpfile();
    EXPECT_EQ(run_project_tool(5, refused, out, err), 1);
    std::fclose(out);
    std::fclose(err);
    std::remove(in_path.c_str());
}

}  // namespace
