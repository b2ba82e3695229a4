// The file name of a time-stamped copy of "stock.xml".
#pragma once

#include <ctime>
#include <string>

// "stock_" and the local year, month (1 to 12), day, hour, minute and second
// as plain numbers joined by "_", then ".xml": stock_2022_1_5_0_0_9.xml.
std::string stock_backup_name(const std::tm& local_time);
