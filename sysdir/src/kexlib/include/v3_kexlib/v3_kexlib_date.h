#pragma once

// The texts of "date(1)": day of the month (a blank before one digit),
// month number (two digits), year, weekday abbreviation and name, month
// abbreviation and name; then hours, minutes and seconds.

#include <ctime>
#include <string>
#include <vector>

struct V3_date_texts {
    std::vector<std::string> day;  // seven texts
    std::vector<std::string> time; // three texts
};
V3_date_texts v3_kexlib_date_texts(const std::tm& local);
