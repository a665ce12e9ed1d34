// Every source file of the widgets puts its stamp into the process's
// source-version list as the program starts.

#include <gtest/gtest.h>

#include "runtime/zor_version.h"

#include <string>

namespace {

bool stamped(const std::string& tail)
{
    for (const zor_version_date& d : zor_version_list_dates()) {
        const std::string file = d.file.content();
        if (file.size() >= tail.size() && file.compare(file.size() - tail.size(), tail.size(), tail) == 0)
            return std::string(d.date.content()) != "000000";
    }
    return false;
}

TEST(FormsVersions, TheWidgetFilesAreInTheSourceVersionList)
{
    // A class shell, its table and its Motif code, and the form's: each is
    // stamped with a readable date.
    for (const char* file : {"core/s_form.cpp", "tables/a_classes.cpp", "core/x_form.cpp", "widgets/s_widgets.cpp",
                             "widgets/x_checkb.cpp"})
        EXPECT_TRUE(stamped(file)) << file;
}

} // namespace
